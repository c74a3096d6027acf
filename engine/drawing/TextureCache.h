// Textures by resource name, loaded once through the file utilities.
#pragma once

#include <SDL.h>

#include <future>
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
    // Starts decoding the picture of `path` on a worker thread, so that a
    // large atlas costs the frame that first needs it only its upload, not
    // its decoding (which alone takes longer than a frame). addImage then
    // takes the decoded picture, waiting for it if need be.
    void preload(const std::string& path);
    Texture2D* getTextureForKey(const std::string& path) const;
    void removeTextureForKey(const std::string& path);
    void removeAllTextures();
    std::size_t size() const { return textures_.size(); }

  private:
    void dropPreloads();

    std::map<std::string, Texture2D*> textures_;
    // Decoded pictures on the way; the surface is null when the file was not
    // a picture.
    std::map<std::string, std::future<SDL_Surface*>> preloads_;
};

}  // namespace qz
