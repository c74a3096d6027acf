// The desktop frame loop: sets up the director from the host options, runs
// the application and steps frames until the game, the window or --frames
// ends it. Returns the process exit code.
#pragma once

#include "engine/Application.h"
#include "engine/HostOptions.h"

namespace qz {

int runApplication(Application& app, const HostOptions& options);

}  // namespace qz
