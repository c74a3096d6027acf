// An off-screen picture that nodes can be drawn into, shown through its
// sprite or saved as a PNG file.
#pragma once

#include <string>

#include "engine/nodes/Node.h"

namespace qz {

class Sprite;
class Texture2D;

class RenderTexture : public Node {
  public:
    // Size in design units; the pixels follow the output's content scale 1:1.
    static RenderTexture* create(int width, int height);
    using Node::init;
    bool init(int width, int height);
    ~RenderTexture() override;

    // Draws `node` as if it stood at the root of a scene the size of the
    // texture. False when there is no renderer.
    bool render(Node* node, const Color4B& clear = Color4B(0, 0, 0, 0));
    void clear(const Color4B& color);
    bool saveToFile(const std::string& path);
    Sprite* getSprite() const { return sprite_; }
    Texture2D* getTexture() const { return texture_; }

  private:
    Texture2D* texture_ = nullptr;
    Sprite* sprite_ = nullptr;
};

}  // namespace qz
