// The desktop game service's file: the steps reached on each achievement and
// the best score of each leaderboard with the time it was set, in one SQLite
// database in the player's data folder. Values are bound, never spliced into
// the statements. A file that cannot be opened or read leaves the store
// closed: every call then does nothing and reads come back empty, and the
// file is left as it was.
#pragma once

#include <string>
#include <vector>

struct sqlite3;

class LocalGameServiceStore {
  public:
    struct Steps {
        std::string id;
        int steps = 0;
    };
    struct Best {
        std::string id;
        long long score = 0;
        long long setAt = 0;  // seconds since the epoch
    };

    LocalGameServiceStore() = default;
    ~LocalGameServiceStore();
    LocalGameServiceStore(const LocalGameServiceStore&) = delete;
    LocalGameServiceStore& operator=(const LocalGameServiceStore&) = delete;

    // Creates the file and its tables when missing.
    bool open(const std::string& path);
    bool isOpen() const { return db_ != nullptr; }
    void close();

    // Keeps the larger of the stored steps and `steps`.
    bool raiseSteps(const std::string& id, int steps);
    // Keeps the better of the stored score and `score`; `setAt` goes with
    // whichever is kept. True when `score` became the best.
    bool offerScore(const std::string& id, long long score, bool lowerIsBetter, long long setAt);

    std::vector<Steps> allSteps() const;
    std::vector<Best> allBests() const;

  private:
    sqlite3* db_ = nullptr;
};
