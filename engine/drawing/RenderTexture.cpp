/*
 * Keeps a render-target texture and shows it through a child sprite, so what is drawn into the
 * texture appears where this node stands. Drawing goes through the Director's renderer between
 * beginTarget and endTarget, and saving copies the pixels back into a surface first.
 */
#include "engine/drawing/RenderTexture.h"

#include "engine/Director.h"
#include "engine/drawing/Renderer.h"
#include "engine/drawing/Texture2D.h"
#include "engine/nodes/Sprite.h"

namespace qz {

RenderTexture* RenderTexture::create(int width, int height) {
    return createAutoreleased<RenderTexture>(width, height);
}

bool RenderTexture::init(int width, int height) {
    texture_ = Texture2D::createRenderTarget(width, height);
    if (texture_ == nullptr) {
        return false;
    }
    // Balanced by the release in the destructor, also when init fails further down.
    texture_->retain();
    sprite_ = Sprite::createWithTexture(texture_);
    if (sprite_ == nullptr) {
        return false;
    }
    setContentSize(texture_->getContentSize());
    setAnchorPoint({0.5f, 0.5f});
    sprite_->setPosition(getContentSize().width / 2, getContentSize().height / 2);
    addChild(sprite_);
    // A new target's pixels are undefined until something is written to them.
    clear(Color4B(0, 0, 0, 0));
    return true;
}

RenderTexture::~RenderTexture() {
    if (texture_ != nullptr) {
        texture_->release();
    }
}

void RenderTexture::clear(const Color4B& color) {
    Renderer* r = Director::getInstance()->getRenderer();
    if (r != nullptr && r->beginTarget(texture_->getSDLTexture(), texture_->getContentSize(), color)) {
        r->endTarget();
    }
}

// beginTarget also refuses while another target is open, so a call from inside another render
// draws nothing and returns false.
bool RenderTexture::render(Node* node, const Color4B& clear) {
    Renderer* r = Director::getInstance()->getRenderer();
    if (r == nullptr || node == nullptr ||
        !r->beginTarget(texture_->getSDLTexture(), texture_->getContentSize(), clear)) {
        return false;
    }
    node->visit(*r, AffineTransform::identity(), 255, Color3B::white());
    r->endTarget();
    return true;
}

bool RenderTexture::saveToFile(const std::string& path) {
    Renderer* r = Director::getInstance()->getRenderer();
    if (r == nullptr) {
        return false;
    }
    SDL_Surface* pixels =
        r->readTarget(texture_->getSDLTexture(), texture_->getPixelsWide(), texture_->getPixelsHigh());
    // savePng reports false for a null surface, so a failed read needs no branch here.
    const bool ok = savePng(pixels, path);
    if (pixels != nullptr) {
        SDL_FreeSurface(pixels);
    }
    return ok;
}

}  // namespace qz
