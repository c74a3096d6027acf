// The start-up screen: a splash picture while a chain of delayed steps starts
// the service layer (player state, sounds, first run, sign-in), checks the
// game's version against the service's minimum and current versions, and
// finally fades to the main menu.
//
// The chain: init -> 0.01 s -> firstProc -> the service's callback -> 0.1 s
// -> middleProc -> 0.8 s -> checkVersion -> replaceMainScene. A counter of
// pending steps holds the main menu back while a data migration runs: it is
// 1 for the version check, a migration adds 1 and gives it back when it ends,
// so the menu follows whichever of the two ends last.
#pragma once

#include <functional>
#include <string>

#include "scenes/_baseSceneLayer.h"

namespace qz {
class Label;
class Node;
class Scene;
class Sprite;
}  // namespace qz

class introScene : public _baseSceneLayer {
  public:
    static constexpr float kFirstDelay = 0.01f;
    static constexpr float kMiddleDelay = 0.1f;
    static constexpr float kVersionDelay = 0.8f;
    static constexpr float kFadeSeconds = 0.3f;
    // The fade where the host showed the splash while loading: the player
    // has looked at the picture long enough, and a short cross-fade is
    // still no jump.
    static constexpr float kShortFadeSeconds = 0.1f;
    static constexpr int kAlertDim = 140;
    static constexpr const char* kSplashFile = "Default@2x.png";

    // The live start-up screen, or null. The migration worker reaches it here.
    static introScene* _this;
    // The application's version, dotted: the host's answer
    // (PlatformManager::getAppVersion) unless a test sets another.
    static std::function<std::string()> appVersion;
    // Starts the worker that carries old data over; it reports through
    // migrationRate. Empty while the game has no such worker.
    static std::function<void()> migrationWorker;
    // Opens where the update is found: the store page, else the project's
    // download page (PlatformManager::sendAppUpdate) unless a test sets
    // another.
    static std::function<void()> openUpdatePage;
    // What the application does at the screen's steps; the screen knows
    // nothing of the application. `beforeServices` runs under the splash,
    // before the service layer starts (the application loads the game
    // manager and its sprite sheet there); `menuShown` runs once the main
    // menu has replaced this screen. Empty hooks do nothing.
    static std::function<void()> beforeServices;
    static std::function<void()> menuShown;

    static qz::Scene* createScene();
    static introScene* create();
    introScene();
    ~introScene() override;
    bool init() override;

    void firstProc();
    void middleProc();
    void checkVersion();
    // -1, 0 or 1 as a is older than, equal to or newer than b, part by part.
    static int compareVersion(std::string a, std::string b);
    // Finishes one pending step; the last one shows the main menu.
    void replaceMainScene();
    // A migration starts: one more pending step and the progress line.
    void startDataMigration();
    // Progress of the migration: below 1 a share done, 1 or more finished.
    // Safe from the worker's thread.
    void migrationRate(float rate);

    int getPendingSteps() const { return pendingSteps; }
    qz::Sprite* getSplashSprite() const { return splashSprite; }
    qz::Label* getMigrationLabel() const { return migrationLabel; }
    // The progress line's text for a rate below 1.
    static std::string migrationText(float rate);

  private:
    // Runs fn after `seconds` on the splash (or on this screen without one).
    void after(float seconds, std::function<void()> fn);
    // Opens the store page and ends the game.
    static void updateAndQuit();

    qz::Sprite* splashSprite = nullptr;
    qz::Label* migrationLabel = nullptr;
    int pendingSteps = 1;
};
