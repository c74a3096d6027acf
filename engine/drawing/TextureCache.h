// Textures by resource name, loaded once through the file utilities.
#pragma once

#include <SDL.h>

#include <functional>
#include <future>
#include <map>
#include <string>
#include <vector>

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

    // A host that decodes pictures itself, off the thread that runs the
    // game (the browser, which has no second thread for the game). preload
    // hands it the file's bytes (`start`); addImage first asks it for the
    // picture of a path (`take`: the decoded surface, which the cache then
    // frees, or null when it has none ready, and then decodes the file as
    // usual). Empty unless a host sets them.
    struct HostDecoder {
        std::function<void(const std::string& path, const std::vector<unsigned char>& bytes)> start;
        std::function<SDL_Surface*(const std::string& path)> take;
    };
    static HostDecoder hostDecoder;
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
