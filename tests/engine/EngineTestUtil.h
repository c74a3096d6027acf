// Small helpers of the engine tests: a scratch directory and a PNG fixture.
#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/Types.h"

namespace qz::testutil {

class ScratchDir {
  public:
    ScratchDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "qz_engine_XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) {
            path_ = pattern;
        }
    }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    std::string file(const std::string& name) const { return path_ + "/" + name; }
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

// Writes a w × h PNG whose pixel (x, y) (y down) has colour paint(x, y).
template <typename Paint>
bool writePng(const std::string& path, int w, int h, Paint paint) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (s == nullptr) {
        return false;
    }
    for (int y = 0; y < h; ++y) {
        auto* row = static_cast<Uint8*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < w; ++x) {
            const Color4B c = paint(x, y);
            row[x * 4 + 0] = c.r;
            row[x * 4 + 1] = c.g;
            row[x * 4 + 2] = c.b;
            row[x * 4 + 3] = c.a;
        }
    }
    const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

// Channel-wise closeness, for colours that pass through blending.
inline bool near(const Color4B& a, const Color4B& b, int tolerance = 3) {
    auto d = [](int x, int y) { return x > y ? x - y : y - x; };
    return d(a.r, b.r) <= tolerance && d(a.g, b.g) <= tolerance && d(a.b, b.b) <= tolerance;
}

}  // namespace qz::testutil
