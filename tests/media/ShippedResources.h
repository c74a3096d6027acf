// Where the tests find the generated resources, and how the engine's file
// utilities are pointed there whatever the environment says.
#pragma once

#include <cstdlib>
#include <string>

#include "engine/platform/FileUtils.h"

namespace media_test {

inline std::string resourcesDir() {
    const char* env = std::getenv("QZ_RESOURCES");
    return env != nullptr && *env != '\0' ? std::string(env) : std::string(QZ_BINARY_DIR) + "/Resources";
}

inline void useShippedResources() {
    qz::FileUtils::getInstance()->addSearchPath(resourcesDir(), true);
}

}  // namespace media_test
