// Desktop entry point: reads the host options, creates the application
// object and runs the frame loop.
#include <cstdio>
#include <string>
#include <vector>

#include "engine/AppLoop.h"
#include "engine/HostOptions.h"
#include "game/DeviceServices.h"
#include "host/DemoApplication.h"
#include "qz_config.h"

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
    installDeviceServices();
    qz::DemoApplication app;
    return qz::runApplication(app, options);
}
