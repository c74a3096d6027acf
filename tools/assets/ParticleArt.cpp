// The background effect: slow, soft, coloured discs drifting upwards over
// the dark backdrop. The numbers are the effect's look; the particle node
// reads them from the property list.
#include <cstdio>
#include <fstream>
#include <string>

#include "tools/assets/Art.h"
#include "tools/assets/Style.h"

namespace qzart {

namespace {

struct Value {
    const char* key;
    double v;
};

}  // namespace

bool writeParticles(const std::string& dir) {
    // Large enough that a disc is never drawn at much more than its own
    // size: the game looks it up unsmoothed (see back_effect), which on a
    // smooth gradient shows no steps at that size.
    Image dot(128, 128);
    dot.fill(circle({64, 64}, 62.f), radial({64, 64}, 62.f,
                                            {{0.f, rgb255(255, 255, 255, 1.f)},
                                             {0.35f, rgb255(255, 255, 255, 0.7f)},
                                             {1.f, rgb255(255, 255, 255, 0.f)}}));
    bool ok = dot.savePng(dir + "/back_effect.png");

    // Positions are in the node's space; the game shows it at scale 2 in the
    // middle of the window, so a spread of 170 x 300 fills the screen.
    const Value values[] = {
        {"maxParticles", 48},
        {"duration", -1},
        {"emissionRate", 5},
        {"prewarm", 12},
        {"life", 9},
        {"lifeVariance", 3},
        {"angle", 90},
        {"angleVariance", 180},
        {"speed", 6.4},
        {"speedVariance", 4},
        {"gravityX", 0},
        {"gravityY", 1.2},
        {"sourcePositionVarianceX", 170},
        {"sourcePositionVarianceY", 300},
        {"startSize", 40},
        {"startSizeVariance", 22},
        {"endSize", 70},
        {"endSizeVariance", 26},
        {"startColorRed", 0.35},
        {"startColorGreen", 0.55},
        {"startColorBlue", 0.85},
        {"startColorAlpha", 0.3},
        {"startColorVarianceRed", 0.3},
        {"startColorVarianceGreen", 0.3},
        {"startColorVarianceBlue", 0.15},
        {"startColorVarianceAlpha", 0.08},
        {"endColorRed", 0.5},
        {"endColorGreen", 0.4},
        {"endColorBlue", 0.9},
        {"endColorAlpha", 0},
        {"endColorVarianceRed", 0.2},
        {"endColorVarianceGreen", 0.2},
        {"endColorVarianceBlue", 0.1},
        {"endColorVarianceAlpha", 0},
    };
    std::ofstream out(dir + "/back_effect.plist", std::ios::binary);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n";
    for (const Value& v : values) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%g", v.v);
        out << "  <key>" << v.key << "</key><real>" << buf << "</real>\n";
    }
    out << "  <key>blendAdditive</key><true/>\n"
        << "  <key>textureFileName</key><string>back_effect.png</string>\n"
        << "</dict>\n</plist>\n";
    return ok && static_cast<bool>(out);
}

}  // namespace qzart
