// qz-assets <resources dir>: draws, packs and synthesises every picture and
// sound the game ships. The output depends on nothing but this program (and
// the installed sans font), so every build writes the same bytes.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "tools/assets/Art.h"
#include "tools/assets/Atlas.h"
#include "tools/assets/Sounds.h"
#include "tools/assets/Text.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: qz-assets <resources dir>\n");
        return 2;
    }
    const std::string dir = argv[1];
    std::error_code ec;
    for (const char* sub : {"image", "sound", "commonlib/sound"}) {
        std::filesystem::create_directories(dir + "/" + sub, ec);
        if (ec) {
            std::fprintf(stderr, "qz-assets: cannot create %s/%s\n", dir.c_str(), sub);
            return 1;
        }
    }
    if (!qzart::initText())
        return 1;

    qzart::Atlas atlas;
    qzart::addBoardFrames(atlas);
    qzart::addButtonFrames(atlas);
    qzart::addInterfaceFrames(atlas);
    bool ok = atlas.write(dir + "/image/img_common.png", dir + "/image/img_common.plist", "img_common.png");
    ok = qzart::writePictures(dir) && ok;
    ok = qzart::writeParticles(dir) && ok;
    ok = qzart::writeSounds(dir) && ok;
    qzart::shutdownText();
    IMG_Quit();
    SDL_Quit();
    return ok ? 0 : 1;
}
