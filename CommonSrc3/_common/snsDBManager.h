// The social request log: one row per network, friend and kind of request,
// holding when that friend was last asked, so nobody is asked twice within a
// waiting time. An SQLite file "sns_mgr.bin" in the document folder.
#pragma once

#include <string>
#include <vector>

#include "CommonSrc3/_common/util/Singleton.h"

struct sqlite3;

// A friend of the social network; `requestTime` is the wall clock (seconds)
// of the last request, 0 when none is known.
struct snsFriendData {
    std::string id;
    std::string name;
    double requestTime = 0.0;
};

// The kinds of game request; kind 0 is never logged.
enum TFB_REQ_TYPE { TFB_REQ_NONE = 0, TFB_REQ_INVITE = 1, TFB_REQ_GIFT = 2, TFB_REQ_ASK = 3 };

class snsDBManager : public Singleton<snsDBManager> {
  public:
    snsDBManager() = default;
    ~snsDBManager();
    snsDBManager(const snsDBManager&) = delete;
    snsDBManager& operator=(const snsDBManager&) = delete;

    // Opens the file at `path` (the document folder's "sns_mgr.bin" when
    // empty) and creates the table; false when it cannot be opened.
    bool open(const std::string& path = "");
    void close();

    // Records now (or `now` when given) as the friend's request time.
    bool successRequest(int snsType, const snsFriendData& friendData, int reqType, double now = -1.0);
    // Forgets the requests older than `hours` and returns the friends still
    // waiting, ordered by id; nothing for request kind 0.
    std::vector<snsFriendData> getNotAvailableRequestList(int snsType, int reqType, int hours,
                                                          double now = -1.0);

  private:
    bool ensureOpen();

    sqlite3* db = nullptr;
};
