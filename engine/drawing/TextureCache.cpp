#include "engine/drawing/TextureCache.h"

#include <SDL_image.h>

#include <memory>
#include <vector>

#include "engine/drawing/Texture2D.h"
#include "engine/platform/FileUtils.h"

namespace qz {

TextureCache::~TextureCache() {
    removeAllTextures();
}

TextureCache::HostDecoder TextureCache::hostDecoder;

void TextureCache::preload(const std::string& path) {
    if (hostDecoder.start) {
        if (getTextureForKey(path) == nullptr) {
            const std::vector<unsigned char> bytes = FileUtils::getInstance()->getDataFromFile(path);
            if (!bytes.empty()) {
                hostDecoder.start(path, bytes);
            }
        }
        return;
    }
#ifdef __EMSCRIPTEN__
    // The browser build has no second thread: without the page's decoder the
    // picture is decoded when it is first asked for.
    (void)path;
#else
    if (getTextureForKey(path) != nullptr || preloads_.count(path) != 0) {
        return;
    }
    // The file is read here (the file utilities are the main thread's); only
    // the decoding, which touches nothing shared, runs on the worker.
    auto bytes =
        std::make_shared<std::vector<unsigned char> >(FileUtils::getInstance()->getDataFromFile(path));
    if (bytes->empty()) {
        return;
    }
    preloads_[path] = std::async(std::launch::async, [bytes]() -> SDL_Surface* {
        SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
        SDL_Surface* surface = rw != nullptr ? IMG_Load_RW(rw, 1) : nullptr;
        // SDL keeps a thread's error text in storage of its own, freed only
        // for threads SDL made: a failed decode would leave it behind.
        SDL_TLSCleanup();
        return surface;
    });
#endif
}

void TextureCache::dropPreloads() {
    for (auto& [key, pending] : preloads_) {
        if (SDL_Surface* surface = pending.get()) {
            SDL_FreeSurface(surface);
        }
    }
    preloads_.clear();
}

Texture2D* TextureCache::addImage(const std::string& path) {
    if (Texture2D* cached = getTextureForKey(path)) {
        return cached;
    }
    Texture2D* texture = nullptr;
    auto pending = preloads_.find(path);
    SDL_Surface* decoded = hostDecoder.take ? hostDecoder.take(path) : nullptr;
    if (decoded != nullptr) {
        texture = Texture2D::createWithSurface(decoded);
        SDL_FreeSurface(decoded);
    } else if (pending != preloads_.end()) {
        SDL_Surface* surface = pending->second.get();
        preloads_.erase(pending);
        texture = Texture2D::createWithSurface(surface);
        if (surface != nullptr) {
            SDL_FreeSurface(surface);
        }
    } else {
        texture = Texture2D::createWithData(FileUtils::getInstance()->getDataFromFile(path));
    }
    if (texture == nullptr) {
        return nullptr;
    }
    texture->retain();
    textures_[path] = texture;
    return texture;
}

Texture2D* TextureCache::getTextureForKey(const std::string& path) const {
    auto it = textures_.find(path);
    return it != textures_.end() ? it->second : nullptr;
}

void TextureCache::removeTextureForKey(const std::string& path) {
    auto it = textures_.find(path);
    if (it != textures_.end()) {
        it->second->release();
        textures_.erase(it);
    }
}

void TextureCache::removeAllTextures() {
    dropPreloads();
    for (auto& [key, texture] : textures_) {
        texture->release();
    }
    textures_.clear();
}

}  // namespace qz
