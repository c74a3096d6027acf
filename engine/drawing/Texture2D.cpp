/*
 * Wraps SDL textures in reference-counted objects. Image bytes are decoded to a surface and passed
 * to createWithSurface, which uploads them; render targets are created directly. Both ways end in
 * adopt, which takes ownership and records the renderer generation that the destructor compares
 * before destroying anything.
 */
#include "engine/drawing/Texture2D.h"

#include <SDL_image.h>

#include "engine/Director.h"
#include "engine/drawing/Renderer.h"

namespace qz {

namespace {
SDL_Renderer* currentRenderer() {
    Renderer* r = Director::getInstance()->getRenderer();
    return r != nullptr ? r->sdl() : nullptr;
}
}  // namespace

Texture2D::~Texture2D() {
    // A texture of a renderer already shut down went with it.
    if (texture_ != nullptr && generation_ == Renderer::generation()) {
        SDL_DestroyTexture(texture_);
    }
}

// On null the object stays empty, so its destructor has nothing to destroy. Otherwise texture_
// must be set before the filtering call, which skips SDL when there is no texture.
bool Texture2D::adopt(SDL_Texture* texture) {
    if (texture == nullptr) {
        return false;
    }
    texture_ = texture;
    generation_ = Renderer::generation();
    // A new texture may take the address of a freed one with other pixels.
    Renderer::noteTextureChange();
    SDL_QueryTexture(texture_, nullptr, nullptr, &width_, &height_);
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
    setAntiAliasTexParameters();
    return true;
}

Texture2D* Texture2D::createWithSurface(SDL_Surface* surface) {
    SDL_Renderer* renderer = currentRenderer();
    if (surface == nullptr || renderer == nullptr) {
        return nullptr;
    }
    auto* texture = createAutoreleased<Texture2D>();
    if (!texture->adopt(SDL_CreateTextureFromSurface(renderer, surface))) {
        return nullptr;  // the pool frees it
    }
    return texture;
}

Texture2D* Texture2D::createWithData(const std::vector<unsigned char>& bytes) {
    if (bytes.empty()) {
        return nullptr;
    }
    // SDL reads the bytes in place without copying them, so they must outlive the decoding, which
    // ends before this function returns. The 1 makes IMG_Load_RW close the stream, even on
    // failure.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* surface = rw != nullptr ? IMG_Load_RW(rw, 1) : nullptr;
    if (surface == nullptr) {
        return nullptr;
    }
    Texture2D* texture = createWithSurface(surface);
    // The upload copied the pixels, so the surface is freed whether or not a texture was made.
    SDL_FreeSurface(surface);
    return texture;
}

Texture2D* Texture2D::createRenderTarget(int width, int height) {
    SDL_Renderer* renderer = currentRenderer();
    if (renderer == nullptr || width <= 0 || height <= 0) {
        return nullptr;
    }
    auto* texture = createAutoreleased<Texture2D>();
    // Target access is what allows SDL to draw into the texture.
    if (!texture->adopt(
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height))) {
        return nullptr;
    }
    return texture;
}

void Texture2D::setAntiAliasTexParameters() {
    antiAlias_ = true;
    if (texture_ != nullptr) {
        SDL_SetTextureScaleMode(texture_, SDL_ScaleModeLinear);
    }
}

void Texture2D::setAliasTexParameters() {
    antiAlias_ = false;
    if (texture_ != nullptr) {
        SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
    }
}

}  // namespace qz
