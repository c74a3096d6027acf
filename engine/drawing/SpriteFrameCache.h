// Sprite frames by name, read from atlases in the XML property-list format:
// frames/<name>/{frame "{{x,y},{w,h}}", offset "{x,y}", rotated, sourceSize
// "{w,h}"} and metadata/textureFileName, relative to the plist's folder.
#pragma once

#include <map>
#include <string>

namespace qz {

class SpriteFrame;

class SpriteFrameCache {
  public:
    static SpriteFrameCache* getInstance();

    // Loads every frame of the atlas; false (and no frames added) when the
    // file is missing, malformed or its texture cannot be loaded. Loading the
    // same file again is a no-op that returns true.
    bool addSpriteFramesWithFile(const std::string& plist);
    // Parses plist text; `textureDir` is where its texture file is found.
    bool addSpriteFramesWithContent(const std::string& content, const std::string& textureDir);
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // Null for an unknown name.
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    void removeSpriteFrameByName(const std::string& name);
    void removeSpriteFrames();
    std::size_t size() const { return frames_.size(); }

  private:
    std::map<std::string, SpriteFrame*> frames_;
    std::map<std::string, bool> loadedFiles_;
};

}  // namespace qz
