// The browser build's entry point: the desktop host's options and input
// scripts, the web host, and the frame loop handed to the page. The page has
// read the data folder in before main runs; every completed store write asks
// the page to copy it out again.
#include <SDL.h>
#include <emscripten.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "CommonSrc3/_common/web/WebHost.h"
#include "data/DailyCalendar.h"
#include "data/ProgressArchive.h"
#include "engine/Director.h"
#include "engine/Scheduler.h"
#include "engine/app/HostOptions.h"
#include "engine/drawing/TextureCache.h"
#include "engine/platform/Accessibility.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/StoreSync.h"
#include "game/app/AppDelegate.h"
#include "host/GameProbe.h"
#include "host/script/DesktopScriptTarget.h"
#include "host/script/InputScript.h"
#include "host/script/ScriptPlayer.h"
#include "popups/toastMgr.h"
#include "puzzle/LevelRowChoice.h"
#include "qz_config.h"
#include "web/WebLoop.h"

namespace {

// Where the page mounts the player's data and the packed resources.
constexpr const char* kDataDir = "/data/";
constexpr const char* kResourcesDir = "/Resources/";

EM_JS(void, qz_page_request_sync, (), {
    if (Module["qzRequestSync"])
        Module["qzRequestSync"]();
});

EM_JS(void, qz_page_exited_early, (int code), {
    if (Module["qzExited"])
        Module["qzExited"](code);
});

// SQLite's commit hook runs as a commit begins; the page's copy starts only
// after the frame has returned to the browser, when the commit is complete.
int onCommit(void*) {
    qz::storeWritten();
    return 0;
}

int watchCommits(sqlite3* db, const char**, const sqlite3_api_routines*) {
    sqlite3_commit_hook(db, onCommit, nullptr);
    return SQLITE_OK;
}

int exitEarly(int code) {
    std::fflush(stdout);
    std::fflush(stderr);
    qz_page_exited_early(code);
    return code;
}

EM_JS(void, qz_page_menu_shown, (), {
    if (Module["qzMenuShown"])
        Module["qzMenuShown"]();
});

// The page learns when the main menu is first up (window.qzMenuAt), in play
// as in a script run: the start-up benchmark's figure. The watch ends at the
// first screen that is neither the start-up screen nor its fade.
void watchForMainMenu() {
    static int target = 0;
    static const qz::ScriptProbe probe = makeGameProbe();
    qz::Scheduler* scheduler = qz::Director::getInstance()->getScheduler();
    scheduler->schedule(
        [scheduler](float) {
            const std::string scene = probe.sceneName();
            if (scene.empty() || scene == "introScene" || scene == "TransitionFade") {
                return;
            }
            if (scene == "mainScene") {
                qz_page_menu_shown();
            }
            scheduler->unschedule("qz-menu-watch", &target);
        },
        &target, 0.0f, false, "qz-menu-watch");
}

// What lives as long as the page: the game and, for a script run, its player.
struct WebGame {
    std::unique_ptr<AppDelegate> app;
    std::unique_ptr<qz::DesktopScriptTarget> target;
    std::unique_ptr<qz::ScriptPlayer> player;
    std::string scriptFile;
};

// The system's reduced-motion preference; later changes arrive through
// qz_web_reduced_motion while the page is open. Kept from clang-format,
// which reads the script as C++ (it split "!==" once).
// clang-format off
EM_JS(int, qz_page_prefers_reduced_motion, (), {
    if (typeof matchMedia !== "function")
        return 0;
    var query = matchMedia("(prefers-reduced-motion: reduce)");
    if (query.addEventListener) {
        query.addEventListener(
            "change", function(e) {
                if (Module["_qz_web_reduced_motion"])
                    Module["_qz_web_reduced_motion"](e.matches ? 1 : 0);
            });
    }
    return query.matches ? 1 : 0;
});
// clang-format on

// The pictures the page decodes in a worker of its own (pre.js): the
// splash, which it has from its first fetch, and those the game preloads (the
// shared atlas). The browser inflates them natively and off the thread that
// runs the game; a picture not ready when the game needs it is decoded here
// as before. Kept from clang-format, which reads the script as C++.
// clang-format off
EM_JS(void, qz_page_decode, (const char* path, const unsigned char* bytes, int size), {
    if (Module["qzDecodePicture"])
        Module["qzDecodePicture"](UTF8ToString(path), HEAPU8.slice(bytes, bytes + size).buffer);
});

EM_JS(int, qz_page_decoded_size, (const char* path, int* size), {
    var picture = Module["qzDecodedPicture"] ? Module["qzDecodedPicture"](UTF8ToString(path)) : null;
    if (!picture)
        return 0;
    HEAP32[size >> 2] = picture.w;
    HEAP32[(size >> 2) + 1] = picture.h;
    HEAP32[(size >> 2) + 2] = picture.channels;
    return 1;
});

EM_JS(void, qz_page_decoded_copy, (const char* path, unsigned char* pixels), {
    HEAPU8.set(Module["qzDecodedPicture"](UTF8ToString(path)).pixels, pixels);
});

EM_JS(void, qz_page_decoded_drop, (const char* path), {
    if (Module["qzDropPicture"])
        Module["qzDropPicture"](UTF8ToString(path));
});
// clang-format on

// The page's picture of `path` as a surface in SDL_image's own formats for
// 8-bit RGB and RGBA, or null when it has none ready; either way the page
// lets its copy go. The rows are packed, as the page gives them: the pixels
// are copied in one piece into memory the surface then owns (as SDL_image
// does), without clearing it first.
SDL_Surface* takePageDecoded(const std::string& path) {
    int size[3] = {0, 0, 0};
    SDL_Surface* surface = nullptr;
    if (qz_page_decoded_size(path.c_str(), size) != 0 && size[0] > 0 && size[1] > 0 &&
        (size[2] == 3 || size[2] == 4)) {
        const int pitch = size[0] * size[2];
        auto* pixels = static_cast<unsigned char*>(SDL_malloc(static_cast<std::size_t>(pitch) * size[1]));
        if (pixels != nullptr) {
            qz_page_decoded_copy(path.c_str(), pixels);
            surface = SDL_CreateRGBSurfaceWithFormatFrom(
                pixels, size[0], size[1], size[2] * 8, pitch,
                size[2] == 4 ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB24);
            if (surface != nullptr) {
                surface->flags &= ~SDL_PREALLOC;  // SDL_FreeSurface frees the pixels
            } else {
                SDL_free(pixels);
            }
        }
    }
    qz_page_decoded_drop(path.c_str());
    return surface;
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void qz_web_reduced_motion(int reduced) {
    qz::Accessibility::getInstance()->setSystemReducedMotion(reduced != 0);
}

// The page's back gesture: the back key, through SDL's queue like a key press.
extern "C" EMSCRIPTEN_KEEPALIVE void qz_web_back() {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = SDLK_AC_BACK;
    event.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
    SDL_PushEvent(&event);
    event.type = SDL_KEYUP;
    SDL_PushEvent(&event);
}

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    qz::HostOptions options = qz::parseHostOptions(args);
    if (options.help) {
        std::printf("Bridgeline %s\n%s", qz::config::kVersion, qz::hostOptionsHelp("bridgeline").c_str());
        return exitEarly(0);
    }
    if (!options.error.empty()) {
        std::fprintf(stderr, "%s\n%s", options.error.c_str(), qz::hostOptionsHelp("bridgeline").c_str());
        return exitEarly(2);
    }
    // The browser has no earlier installation to carry over.
    options.legacyDir.clear();
    if (options.dataDir.empty()) {
        options.dataDir = kDataDir;
    }
    auto game = std::make_unique<WebGame>();
    std::vector<qz::ScriptCommand> commands;
    if (!options.script.empty() && !qz::loadInputScript(options.script, commands)) {
        return exitEarly(2);
    }
    qz::FileUtils* files = qz::FileUtils::getInstance();
    files->setSearchPaths({kResourcesDir});
    files->setWritablePath(options.dataDir);
    // The page holds the one lock on the data (Web Locks), so none is taken
    // here; what a closed tab left of a write half-way is still cleared
    // before any store reads.
    qz::removeStaleTempFiles(files->getWritablePath());
    if (options.hasSeed) {
        seedDefaultRandomSources(options.seed);
    }
    if (options.hasDate) {
        qz::daily::pinToday(options.date);
    }
    qz::setStoreWrittenHook(qz_page_request_sync);
    // The data folder is read in from the page's database before main runs,
    // and no store has read it yet: an import a closed tab cut short is
    // finished or undone here, and the result copied back.
    qz::progress::recoverInterruptedRestore(files->getWritablePath());
    qz::TextureCache::hostDecoder.start = [](const std::string& path,
                                             const std::vector<unsigned char>& bytes) {
        qz_page_decode(path.c_str(), bytes.data(), static_cast<int>(bytes.size()));
    };
    qz::TextureCache::hostDecoder.take = takePageDecoded;
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(watchCommits));

    WebHost::Services web;
    web.toast = [](const std::string& text) { toastMgr::getInstance()->showToast(text, 3.0f); };
    WebHost::install(std::move(web));
    qz_web_reduced_motion(qz_page_prefers_reduced_motion());

    game->app = std::make_unique<AppDelegate>(LaunchLevel{
        options.hasLevel, options.levelPack, options.levelPage, options.levelNumber, options.timeAttack});
    qz::FrameHook hook;
    if (!options.script.empty()) {
        game->scriptFile = options.script;
        game->target = std::make_unique<qz::DesktopScriptTarget>(makeGameProbe());
        game->player = std::make_unique<qz::ScriptPlayer>(std::move(commands), *game->target, std::cout);
        qz::ScriptPlayer* player = game->player.get();
        hook = [player] {
            if (player->beforeFrame()) {
                return qz::FrameStep::Continue;
            }
            return player->failed() ? qz::FrameStep::Stop : qz::FrameStep::Finished;
        };
    }
    WebGame* kept = game.get();
    const bool started = qz::startWebApplication(*kept->app, options, std::move(hook), [kept](int code) {
        std::cout.flush();
        if (kept->player && kept->player->failed()) {
            std::fprintf(stderr, "%s: %s\n", kept->scriptFile.c_str(), kept->player->error().c_str());
            return 2;
        }
        return kept->target && kept->target->shotFailed() ? 1 : code;
    });
    if (!started) {
        return exitEarly(1);
    }
    watchForMainMenu();
    // The game runs on from the page's animation frames after main returns.
    game.release();
    return 0;
}
