// Shared helpers of the asset tests: where the generated resources are and
// how to read their pictures.
#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <string>

namespace assets_test {

inline std::string resourcesDir() {
    const char* env = std::getenv("QZ_RESOURCES");
    return env != nullptr ? env : std::string(QZ_BINARY_DIR) + "/Resources";
}

// A picture as straight RGBA bytes.
struct Picture {
    SDL_Surface* s = nullptr;
    explicit Picture(const std::string& path) {
        if (SDL_Surface* raw = IMG_Load(path.c_str())) {
            s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(raw);
        }
    }
    ~Picture() { SDL_FreeSurface(s); }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;
    int w() const { return s != nullptr ? s->w : 0; }
    int h() const { return s != nullptr ? s->h : 0; }
    const unsigned char* at(int x, int y) const {
        return static_cast<const unsigned char*>(s->pixels) + y * s->pitch + x * 4;
    }
};

}  // namespace assets_test
