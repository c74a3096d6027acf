// Desktop entry point. Replaced by the engine's host loop as the engine grows.
#include <cstdio>

#include "qz_config.h"

int main() {
    std::printf("Bridgeline %s\n", qz::config::kVersion);
    return 0;
}
