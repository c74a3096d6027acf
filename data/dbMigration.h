// Carrying an earlier version's data over, on the first start after an
// upgrade. The settings (hints, stars, the how-to-play and review flags) are
// taken at once by migrateSettings(); the progress (pages and level results
// of the fifteen packs) by the worker, which runs on its own thread while the
// start-up screen waits and shows how far it is.
//
// While the worker runs it alone uses the progress store and the player
// state; nothing else may touch them until it is done. The earlier version's
// files are only read. Both steps may run again after a start cut short:
// the settings are replaced by the same values, and records already copied
// are skipped.
#pragma once

#include <atomic>
#include <functional>
#include <memory>

class dbMigration {
  public:
    // Told before each pack with pack / 15 and once at the end with 1.5, on
    // the worker's thread.
    using Report = std::function<void(float rate)>;

    static constexpr float kFinished = 1.5f;

    // The settings migration of the first-run hook, on the main thread.
    // Without a legacy settings file or device address it changes nothing
    // and returns false: there is nothing to carry over and no progress
    // migration to start. Otherwise it sets the hint and star counts and the
    // two flags from the legacy values (stars counted from the perfectly
    // solved legacy levels when the file kept none), saves the player state
    // and returns true.
    static bool migrateSettings();

    // Starts the progress migration on a detached thread. The returned object
    // can be polled from the main thread; the thread keeps its own share, so
    // dropping it changes nothing.
    static std::shared_ptr<const dbMigration> start(Report report = nullptr);

    explicit dbMigration(Report report = nullptr);

    // The progress migration on the calling thread: for each pack, the page
    // remembered and, when the pack has a solved legacy level, every level
    // slot's result; then the player state is saved.
    void RunThread();

    // Share of the packs done, 0 to 1; 1 once the worker has finished.
    float progress() const { return progress_.load(); }
    bool isDone() const { return done_.load(); }

  private:
    void report(float rate);

    Report report_;
    std::atomic<float> progress_{0.0f};
    std::atomic<bool> done_{false};
};
