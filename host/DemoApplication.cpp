/*
 * Builds its scene in code and passes the press count along as an argument, so no object has to
 * store it. Launch sets the design size and runs the first scene with a count of 0; each press of
 * the button builds a whole new scene with the count one higher and fades over to it. Going to the
 * background stops the director's animation, and coming back starts it again.
 */
#include "host/DemoApplication.h"

#include <SDL.h>

#include <string>

#include "engine/DesignResolution.h"
#include "engine/Engine.h"

namespace qz {

namespace {

// A round badge drawn in code, so the demo needs no asset files.
Texture2D* makeBadgeTexture(int size, const Color3B& color) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        return nullptr;
    }
    auto* pixels = static_cast<Uint32*>(surface->pixels);
    const float r = size * 0.5f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // The added half tests the pixel's centre. With size 160 and r = 80, the corner pixel
            // gives 79.5 * 79.5 * 2 = 12640.5, more than 6400, so it stays transparent.
            const float dx = x + 0.5f - r, dy = y + 0.5f - r;
            const bool inside = dx * dx + dy * dy <= r * r;
            // The pitch is in bytes and may include padding, so rows are pitch / 4 four-byte
            // pixels apart, which can be more than size.
            pixels[y * (surface->pitch / 4) + x] =
                inside ? SDL_MapRGBA(surface->format, color.r, color.g, color.b, 255) : 0;
        }
    }
    Texture2D* texture = Texture2D::createWithSurface(surface);
    // The surface belongs to this function, so it is freed whether or not a texture came back.
    SDL_FreeSurface(surface);
    return texture;
}

// The colour matters only for the drawn fallback; a frame found in the atlas is returned as it is.
Sprite* makeBadge(const Color3B& color) {
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile("image/img_common.plist");
    if (Sprite* fromAtlas = Sprite::createWithSpriteFrameName("ball_1")) {
        return fromAtlas;
    }
    return Sprite::createWithTexture(makeBadgeTexture(160, color));
}

Scene* makeDemoScene(int presses);

Scene* makeDemoScene(int presses) {
    Director* director = Director::getInstance();
    const Size win = director->getWinSize();
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B(24, 36, 60, 255)));

    Sprite* badge = makeBadge({240, 180, 60});
    if (badge != nullptr) {
        badge->setPosition(win.width / 2, win.height * 0.62f);
        badge->runAction(RepeatForever::create(RotateBy::create(4.0f, 360.0f)));
        scene->addChild(badge, 1);
    }

    Label* title = Label::createWithSystemFont("Bridgeline engine", "HelveticaNeue-Bold", 56);
    title->setPosition(win.width / 2, win.height * 0.85f);
    title->enableShadow();
    scene->addChild(title, 2);

    Label* hello = Label::createWithSystemFont("안녕하세요 · こんにちは", "Helvetica", 36);
    hello->setPosition(win.width / 2, win.height * 0.78f);
    hello->setColor({200, 220, 255});
    scene->addChild(hello, 2);

    Sprite* normal = Sprite::createWithTexture(makeBadgeTexture(120, {90, 170, 90}));
    Sprite* pressed = Sprite::createWithTexture(makeBadgeTexture(120, {40, 110, 40}));
    if (normal != nullptr && pressed != nullptr) {
        // The count is captured by value because this call has returned by the time the button is
        // pressed.
        auto* item = MenuItemSprite::create(normal, pressed, [presses](Ref*) {
            Director::getInstance()->replaceScene(TransitionFade::create(0.3f, makeDemoScene(presses + 1)));
        });
        Menu* menu = Menu::create(item);
        menu->setPosition(win.width / 2, win.height * 0.3f);
        scene->addChild(menu, 3);
    }
    Label* count = Label::createWithSystemFont("presses: " + std::to_string(presses), "Marker Felt", 40);
    count->setPosition(win.width / 2, win.height * 0.2f);
    scene->addChild(count, 2);
    return scene;
}

}  // namespace

bool DemoApplication::applicationDidFinishLaunching() {
    Director* director = Director::getInstance();
    const Size design = designSizeForFrame(director->getFrameSize());
    // This has to come before makeDemoScene, which places its nodes by the director's window size.
    director->setDesignResolutionSize(design.width, design.height);
    director->runWithScene(makeDemoScene(0));
    return true;
}

void DemoApplication::applicationDidEnterBackground() {
    Director::getInstance()->stopAnimation();
}

void DemoApplication::applicationWillEnterForeground() {
    Director::getInstance()->startAnimation();
}

}  // namespace qz
