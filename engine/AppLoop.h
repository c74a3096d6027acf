// The desktop frame loop: sets up the director from the host options, runs
// the application and steps frames until the game, the window or --frames
// ends it. Returns the process exit code.
#pragma once

#include <functional>

#include "engine/Application.h"
#include "engine/HostOptions.h"

namespace qz {

// Asked before every frame, after the input of that frame: Continue runs it;
// Finished means the hook has nothing more to do (a headless run ends, a
// window goes on without it); Stop ends the run at once.
enum class FrameStep { Continue, Finished, Stop };
using FrameHook = std::function<FrameStep()>;

int runApplication(Application& app, const HostOptions& options, FrameHook hook = {});

}  // namespace qz
