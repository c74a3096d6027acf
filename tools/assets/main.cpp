// qz-assets [--] <resources dir>: draws, packs and synthesises every picture and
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

namespace {

void usage(std::FILE* out) {
    std::fputs(
        "usage: qz-assets [--] <resources dir>\n"
        "  Draws the sprite sheet, pictures, particle effect and application icon and\n"
        "  synthesises the sounds into <resources dir> (image/, icon/, sound/,\n"
        "  commonlib/sound/), creating it when missing.\n"
        "  -h, --help  show this help and exit\n"
        "  --          end of options: a folder whose name starts with '-' follows\n",
        out);
}

}  // namespace

int main(int argc, char** argv) {
    // A newcomer's "--help" or a mistyped option must never become the name of
    // a folder that the whole asset tree is written into.
    std::string dirArg;
    int folders = 0;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (!optionsEnded && (arg == "-h" || arg == "--help")) {
            usage(stdout);
            return 0;
        }
        if (!optionsEnded && arg == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && arg[0] == '-') {
            std::fprintf(stderr, "qz-assets: unknown option '%s' (try 'qz-assets --help')\n", arg.c_str());
            return 2;
        } else {
            dirArg = arg;
            ++folders;
        }
    }
    if (folders != 1 || dirArg.empty()) {
        std::fprintf(stderr, "qz-assets: %s\n",
                     folders > 1 ? "give one resources folder, not several" : "no resources folder given");
        usage(stderr);
        return 2;
    }
    const std::string dir = dirArg;
    std::error_code ec;
    for (const char* sub : {"image", "icon", "sound", "commonlib/sound"}) {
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
    ok = qzart::writeIcons(dir) && ok;
    ok = qzart::writeWebIcons(dir) && ok;
    ok = qzart::writeSounds(dir) && ok;
    qzart::shutdownText();
    IMG_Quit();
    SDL_Quit();
    return ok ? 0 : 1;
}
