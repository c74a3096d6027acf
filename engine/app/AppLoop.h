// The desktop frame loop: sets up the director from the host options, runs
// the application and steps frames until the game, the window or --frames
// ends it. Returns the process exit code.
#pragma once

#include <SDL.h>

#include <functional>

#include "engine/app/Application.h"
#include "engine/app/HostOptions.h"

namespace qz {

// Asked before every frame, after the input of that frame: Continue runs it;
// Finished means the hook has nothing more to do (a headless run ends, a
// window goes on without it); Stop ends the run at once.
enum class FrameStep { Continue, Finished, Stop };
using FrameHook = std::function<FrameStep()>;

// Where the frame loop takes its events from: SDL's queue, or a test's.
struct EventSource {
    // The next waiting event; false when there is none.
    std::function<bool(SDL_Event&)> poll;
    // Blocks until an event comes (true) or timeoutMs have passed (false).
    std::function<bool(SDL_Event&, int timeoutMs)> wait;
};

EventSource sdlEventSource();

int runApplication(Application& app, const HostOptions& options, FrameHook hook = {});
int runApplication(Application& app, const HostOptions& options, const EventSource& events,
                   FrameHook hook = {});

}  // namespace qz
