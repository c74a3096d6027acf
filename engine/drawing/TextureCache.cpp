#include "engine/drawing/TextureCache.h"

#include "engine/drawing/Texture2D.h"
#include "engine/platform/FileUtils.h"

namespace qz {

TextureCache::~TextureCache() {
    removeAllTextures();
}

Texture2D* TextureCache::addImage(const std::string& path) {
    if (Texture2D* cached = getTextureForKey(path)) {
        return cached;
    }
    Texture2D* texture = Texture2D::createWithData(FileUtils::getInstance()->getDataFromFile(path));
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
    for (auto& [key, texture] : textures_) {
        texture->release();
    }
    textures_.clear();
}

}  // namespace qz
