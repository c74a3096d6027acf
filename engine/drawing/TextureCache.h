// Textures by resource name, loaded once through the file utilities.
#pragma once

#include <map>
#include <string>

namespace qz {

class Texture2D;

class TextureCache {
  public:
    TextureCache() = default;
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The cached texture of `path` (a resource name or absolute path),
    // loading it on first use; null when the file is missing or not a
    // picture. The cache holds a reference.
    Texture2D* addImage(const std::string& path);
    Texture2D* getTextureForKey(const std::string& path) const;
    void removeTextureForKey(const std::string& path);
    void removeAllTextures();
    std::size_t size() const { return textures_.size(); }

  private:
    std::map<std::string, Texture2D*> textures_;
};

}  // namespace qz
