// A picture on the renderer. Pixel sizes are those of the image file.
#pragma once

#include <SDL.h>

#include <string>
#include <vector>

#include "engine/Types.h"
#include "engine/platform/Ref.h"

namespace qz {

class Texture2D : public Ref {
  public:
    // From encoded image bytes (PNG, JPEG, ...); null when they do not decode
    // or no renderer exists yet.
    static Texture2D* createWithData(const std::vector<unsigned char>& bytes);
    // Takes a copy of the surface's pixels.
    static Texture2D* createWithSurface(SDL_Surface* surface);
    // An empty texture that can be drawn into (render textures).
    static Texture2D* createRenderTarget(int width, int height);
    bool init() { return true; }
    ~Texture2D() override;

    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    Size getContentSize() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    SDL_Texture* getSDLTexture() const { return texture_; }

    // Smooth (linear) or crisp (nearest) filtering when scaled.
    void setAntiAliasTexParameters();
    void setAliasTexParameters();
    bool isAntiAliased() const { return antiAlias_; }

  private:
    bool adopt(SDL_Texture* texture);
    SDL_Texture* texture_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    bool antiAlias_ = true;
    unsigned generation_ = 0;
};

}  // namespace qz
