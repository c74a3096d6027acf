// Entry point of every test executable. Tests never need a display or a sound
// card, and they find the shipped data in the build tree; setting this here
// (rather than in ctest properties) keeps a test binary run by hand the same
// as one run by ctest. Values already in the environment win.
#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("QZ_RESOURCES", QZ_BINARY_DIR "/Resources", 0);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
