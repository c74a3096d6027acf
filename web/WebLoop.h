// The browser's frame loop: the desktop loop's set-up, then one frame per
// animation frame of the page (emscripten_set_main_loop_arg) instead of a
// blocking loop, since the page must return to the browser between frames.
// The browser host's counterpart of engine/app/AppLoop.
#pragma once

#include <functional>

#include "engine/app/AppLoop.h"
#include "engine/app/Application.h"
#include "engine/app/HostOptions.h"

namespace qz {

// Starts the application and returns at once; false (after printing why) when
// it could not start. The frames then run from the page's animation frames:
// a run with a hook (an input script) or --frames steps at the director's
// fixed interval, like the desktop's headless run, so that its clocks come out
// the same; otherwise at the time that passed. When the game ends (its
// director ends, the hook finishes or stops, --frames ran out) the loop stops,
// onExit turns the loop's exit code into the game's, and the page is told.
// `app` must outlive the loop.
bool startWebApplication(Application& app, const HostOptions& options, FrameHook hook,
                         std::function<int(int exitCode)> onExit);

}  // namespace qz
