// Desktop entry point: reads the host options, creates the application
// object and runs the frame loop, with the input script when one is given.
#include <SDL.h>

#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "CommonSrc3/_common/desktop/DesktopHost.h"
#include "CommonSrc3/_common/desktop/DesktopMotion.h"
#include "data/DailyCalendar.h"
#include "data/ProgressArchive.h"
#include "data/oldCCUserDefault.h"
#include "engine/Director.h"
#include "engine/app/AppLoop.h"
#include "engine/app/HostOptions.h"
#include "engine/drawing/Renderer.h"
#include "engine/platform/Accessibility.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/InstanceLock.h"
#include "game/GameManager.h"
#include "game/app/AppDelegate.h"
#include "host/GameProbe.h"
#include "host/script/DesktopScriptTarget.h"
#include "host/script/InputScript.h"
#include "host/script/ScriptPlayer.h"
#include "popups/toastMgr.h"
#include "puzzle/LevelRowChoice.h"
#include "qz_config.h"

namespace {

// A second start with a window asks the running copy to show itself, and
// waits a moment for it to take the request.
bool askHolderToRaise(const qz::InstanceLock& lock) {
    if (!lock.requestRaise()) {
        return false;
    }
    for (int i = 0; i < 60; ++i) {
        if (!lock.raiseRequestPending()) {
            return true;
        }
        SDL_Delay(50);
    }
    lock.withdrawRaiseRequest();
    return false;
}

void raiseWindow() {
    qz::Renderer* renderer = qz::Director::getInstance()->getRenderer();
    SDL_Window* window = renderer != nullptr ? renderer->window() : nullptr;
    if (window == nullptr) {
        return;
    }
    if ((SDL_GetWindowFlags(window) & SDL_WINDOW_MINIMIZED) != 0) {
        SDL_RestoreWindow(window);
    }
    SDL_ShowWindow(window);
    SDL_RaiseWindow(window);
}

// Runs `inner` (a script, or nothing) and looks for a second start's request
// twice a second, also while the game is stopped (the loop wakes every
// quarter second then). A finished script leaves the window running.
qz::FrameHook withRaiseRequests(const qz::InstanceLock& lock, qz::FrameHook inner) {
    return [&lock, inner = std::move(inner), nextCheck = Uint32{0}]() mutable {
        if (inner) {
            const qz::FrameStep step = inner();
            if (step == qz::FrameStep::Stop) {
                return step;
            }
            if (step == qz::FrameStep::Finished) {
                inner = nullptr;
            }
        }
        const Uint32 now = SDL_GetTicks();
        if (now >= nextCheck) {
            nextCheck = now + 500;
            if (lock.takeRaiseRequest()) {
                raiseWindow();
            }
        }
        return qz::FrameStep::Continue;
    };
}

// SDL's events, where a file dropped on the window is handed to the desktop
// host as a progress file to import.
qz::EventSource withDroppedFiles() {
    qz::EventSource sdl = qz::sdlEventSource();
    auto take = [](SDL_Event& event) {
        if (event.type == SDL_DROPFILE && event.drop.file != nullptr) {
            DesktopHost::shared()->fileDropped(event.drop.file);
            SDL_free(event.drop.file);
            event.drop.file = nullptr;
        }
    };
    return {[poll = sdl.poll, take](SDL_Event& event) {
                const bool got = poll(event);
                if (got) {
                    take(event);
                }
                return got;
            },
            [wait = sdl.wait, take](SDL_Event& event, int timeoutMs) {
                const bool got = wait(event, timeoutMs);
                if (got) {
                    take(event);
                }
                return got;
            }};
}

// Runs `inner` after putting the launch's background setting in place
// (the game manager exists only once the application has launched).
qz::FrameHook withStillBackground(bool still, qz::FrameHook inner) {
    if (!still) {
        return inner;
    }
    return [inner = std::move(inner), applied = false]() mutable {
        if (!applied) {
            GameManager::getInstance()->setBackgroundMotion(false);
            applied = true;
        }
        return inner ? inner() : qz::FrameStep::Continue;
    };
}

// How long the desktop may take to say whether it wants reduced motion.
constexpr int kDesktopSettingWaitMs = 500;

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const qz::HostOptions options = qz::parseHostOptions(args);
    if (options.help) {
        std::printf("Bridgeline %s\n%s", qz::config::kVersion, qz::hostOptionsHelp("bridgeline").c_str());
        return 0;
    }
    if (!options.error.empty()) {
        std::fprintf(stderr, "%s\n%s", options.error.c_str(), qz::hostOptionsHelp("bridgeline").c_str());
        return 2;
    }
    std::vector<qz::ScriptCommand> commands;
    if (!options.script.empty() && !qz::loadInputScript(options.script, commands)) {
        return 2;
    }
    // One copy of the game at a time on a data folder: two would write over
    // each other's files. The kernel drops the lock when the process ends.
    if (!options.dataDir.empty()) {
        qz::FileUtils::getInstance()->setWritablePath(options.dataDir);
    }
    const std::string dataDir = qz::FileUtils::getInstance()->getWritablePath();
    qz::InstanceLock lock(dataDir);
    const qz::InstanceLock::Result locked = lock.acquire();
    if (locked != qz::InstanceLock::Result::kTaken) {
        if (locked == qz::InstanceLock::Result::kHeldElsewhere && !options.headless &&
            askHolderToRaise(lock)) {
            std::printf("The game is already running: its window was brought to the front.\n");
            return 0;
        }
        const std::string message = lock.refusalMessage(locked);
        std::fprintf(stderr, "%s\n", message.c_str());
        if (!options.headless) {
            // Started from the desktop's menu, nobody reads standard error.
            SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, "Bridgeline", message.c_str(), nullptr);
        }
        return 1;
    }
    qz::removeStaleTempFiles(dataDir);
    // Before any store is read: an import a crash cut short is finished or
    // undone, so the stores never mix two players' progress.
    qz::progress::recoverInterruptedRestore(dataDir);
    oldCCUserDefault::setLegacyDirectory(options.legacyDir);
    if (options.hasSeed) {
        seedDefaultRandomSources(options.seed);
    }
    if (options.hasDate) {
        qz::daily::pinToday(options.date);
    }
    // The device services in their desktop form: the system's network state,
    // links opened with the desktop's opener, sharing into the pictures folder.
    DesktopHost::Services desktop;
    desktop.keepScreenOn = [](bool on) { on ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver(); };
    desktop.setClipboardText = [](const std::string& text) {
        return SDL_SetClipboardText(text.c_str()) == 0;
    };
    desktop.toast = [](const std::string& text) { toastMgr::getInstance()->showToast(text, 3.0f); };
    desktop.dataDir = [] { return qz::FileUtils::getInstance()->getWritablePath(); };
    DesktopHost::install(std::move(desktop));
    // A window on the desktop follows the desktop's reduced motion; the
    // headless host stays the same on every machine.
    if (!options.headless) {
        const std::optional<bool> reduced =
            desktop_motion::systemReducedMotion([](const std::vector<std::string>& command) {
                return desktop_motion::runCommand(command, kDesktopSettingWaitMs);
            });
        if (reduced) {
            qz::Accessibility::getInstance()->setSystemReducedMotion(*reduced);
        }
    }
    AppDelegate app(LaunchLevel{options.hasLevel, options.levelPack, options.levelPage, options.levelNumber,
                                options.timeAttack});
    if (options.script.empty()) {
        return options.headless ? qz::runApplication(app, options, withDroppedFiles(),
                                                     withStillBackground(options.stillBackground, {}))
                                : qz::runApplication(app, options, withDroppedFiles(),
                                                     withStillBackground(options.stillBackground,
                                                                         withRaiseRequests(lock, {})));
    }
    qz::DesktopScriptTarget target(makeGameProbe());
    qz::ScriptPlayer player(std::move(commands), target, std::cout);
    qz::FrameHook script = [&player] {
        if (player.beforeFrame()) {
            return qz::FrameStep::Continue;
        }
        return player.failed() ? qz::FrameStep::Stop : qz::FrameStep::Finished;
    };
    const int code = qz::runApplication(
        app, options, withDroppedFiles(),
        withStillBackground(options.stillBackground, options.headless
                                                         ? std::move(script)
                                                         : withRaiseRequests(lock, std::move(script))));
    if (player.failed()) {
        std::fprintf(stderr, "%s: %s\n", options.script.c_str(), player.error().c_str());
        return 2;
    }
    return target.shotFailed() ? 1 : code;
}
