#include "scenes/sceneHowToPlay.h"

#include <algorithm>
#include <string>

#include "CommonSrc3/_common/SoundManager.h"
#include "CommonSrc3/_common/util/SoundEffectIds.h"
#include "engine/Director.h"
#include "engine/drawing/Texture2D.h"
#include "engine/drawing/TextureCache.h"
#include "engine/input/KeyFocus.h"
#include "engine/nodes/MenuItem.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/Transition.h"
#include "engine/text/Label.h"
#include "game/GameManager.h"
#include "game/session/PlayRecords.h"
#include "scenes/ButtonBuilders.h"
#include "scenes/LocalizedText.h"
#include "scenes/sceneSetting.h"

// Stays true for as long as onFinished is empty, so a later press of back can still take the
// first-showing route.
bool _gbFirstHowTo = false;

namespace {

// A landscape window: the title's place and scale in the left half, the
// texts' distance below the top, the keys' help under them, and the
// picture's margin in the right half.
constexpr float kAcrossTitleShift = 30.0f;
constexpr float kAcrossTitleDrop = 60.0f;
constexpr float kAcrossTitleScale = 0.7f;
constexpr float kAcrossTextDrop = 150.0f;
constexpr float kAcrossKeysGap = 30.0f;
constexpr float kAcrossPictureMargin = 40.0f;
constexpr qz::Color3B kTextColor{210, 210, 210};
// The keys in the warm gold of the keyboard's focus ring, a little muted.
constexpr qz::Color3B kKeyTextColor{230, 196, 110};
constexpr const char* kNextKey = "sceneHowToPlay.next";

// Pages count from 1, so page 2 gives "howto2.png".
std::string pictureFile(int page) {
    return "howto" + std::to_string(page) + ".png";
}

}  // namespace

std::function<void()> sceneHowToPlay::onFinished;

qz::Scene* sceneHowToPlay::createScene() {
    qz::Scene* scene = qz::Scene::create();
    sceneHowToPlay* layer = create();
    if (scene == nullptr || layer == nullptr) {
        return nullptr;
    }
    scene->addChild(layer);
    return scene;
}

bool sceneHowToPlay::showBeforeFirstPlay() {
    if (PlayRecords::howToShown()) {
        return false;
    }
    qz::Scene* scene = createScene();
    if (scene == nullptr) {
        return false;  // the player goes on to the packs; shown another time
    }
    PlayRecords::markHowToShown();
    _gbFirstHowTo = true;
    qz::Director::getInstance()->replaceScene(qz::TransitionFade::create(kFadeSeconds, scene));
    return true;
}

sceneHowToPlay* sceneHowToPlay::create() {
    return qz::createAutoreleased<sceneHowToPlay>();
}

bool sceneHowToPlay::init() {
    if (!RescaleBaseLayer::init()) {
        return false;
    }
    const qz::Size win = GameManager::getInstance()->getWindowSize();
    const qz::Vec2 c(win.width / 2, win.height / 2);  // no banner at the bottom

    // Landscape: the title and the texts in the left half, the picture in
    // the right half.
    const bool across = GameManager::getInstance()->isLandscape();
    const float textWidth = across ? win.width / 2 : win.width;
    if (qz::Sprite* title =
            _makeSp(this, localizedFrameName("title_howtoplay").c_str(),
                    static_cast<int>(across ? win.width / 4 + kAcrossTitleShift : win.width / 2),
                    static_cast<int>(across ? win.height - kAcrossTitleDrop : c.y + 350), kZ)) {
        title->setScale(across ? kAcrossTitleScale : 0.8f);
    }

    backItem_ = addCornerBackButton(this, win.height, kZ, [this](qz::Ref* sender) { clickBack(sender); });

    const struct {
        const char* key;
        float x;
        float y;
    } rows[kLineCount] = {
        {"HOWTOPLAY1", kTextMargin, 270}, {"HOWTOPLAY1_1", kTextMargin + 36, 236},
        {"HOWTOPLAY2", kTextMargin, 196}, {"HOWTOPLAY3", kTextMargin, 156},
        {"HOWTOPLAY4", kTextMargin, 116},
    };
    // The rows' heights above the middle upright; across, the same steps
    // from under the title.
    const float rowsBase = across ? win.height - kAcrossTextDrop - 270 : c.y;
    for (int i = 0; i < kLineCount; ++i) {
        qz::Label* line = qz::Label::createWithSystemFont(localizedText(rows[i].key), "HelveticaNeue", 30);
        line->setAnchorPoint({0.0f, 0.5f});
        line->setColor(kTextColor);
        line->setPosition(rows[i].x, rowsBase + rows[i].y);
        // Every line stays inside the window, however long its translation.
        const float room = textWidth - rows[i].x - kTextMargin;
        const float width = line->getContentSize().width;
        line->setScale(width > room ? room / width : 1.0f);
        addChild(line, kZ);
        lines_[i] = line;
    }

    howtoPage = 1;
    howtoSprite = qz::Sprite::create(pictureFile(howtoPage));
    if (howtoSprite == nullptr) {
        // A missing picture leaves the texts; the loop still runs.
        howtoSprite = qz::Sprite::create();
    }
    float pictureBottom = c.y - 150;
    if (across) {
        howtoSprite->setPosition(win.width * 0.75f, c.y);
        const qz::Size picture = howtoSprite->getContentSize();
        float scale = 1.45f;
        if (picture.width > 0 && picture.height > 0) {
            scale = std::min({scale, (win.height - kAcrossPictureMargin) / picture.height,
                              (win.width / 2 - kAcrossPictureMargin) / picture.width});
        }
        howtoSprite->setScale(scale);
        // The keys' help goes under the texts.
        pictureBottom = rowsBase + rows[kLineCount - 1].y - kAcrossKeysGap;
    } else {
        howtoSprite->setPosition(c.x, c.y - 150);
        howtoSprite->setScale(1.45f);
        if (howtoSprite->getContentSize().height > 0) {
            pictureBottom = howtoSprite->getBoundingBox().getMinY();
        }
    }
    addChild(howtoSprite, kPictureZ);
    // The keys' help is for a player who has used the keyboard; a touch
    // player has no Tab or arrows.
    if (qz::KeyFocus::getInstance()->keyboardUsed()) {
        addKeyLines(pictureBottom, textWidth);
    }
    scheduleOnce([this](float) { nextHowTo(); }, kFirstSeconds, kNextKey);
    return true;
}

void sceneHowToPlay::addKeyLines(float top, float width) {
    const char* keys[kKeyLineCount] = {"HOWTOPLAY_KEYS1", "HOWTOPLAY_KEYS2", "HOWTOPLAY_KEYS2_1",
                                       "HOWTOPLAY_KEYS3"};
    // On the shortest design height the lines draw closer, so that the last
    // one stays above the window's edge.
    const float lowest = kKeyFontSize * 0.65f;
    const float step = std::min(kKeyLineStep, (top - lowest) / (static_cast<float>(kKeyLineCount) - 0.2f));
    for (int i = 0; i < kKeyLineCount; ++i) {
        qz::Label* line =
            qz::Label::createWithSystemFont(localizedText(keys[i]), "HelveticaNeue", kKeyFontSize);
        line->setAnchorPoint({0.0f, 0.5f});
        line->setColor(kKeyTextColor);
        line->setPosition(kTextMargin, top - step * (static_cast<float>(i) + 0.8f));
        const float room = width - 2 * kTextMargin;
        const float w = line->getContentSize().width;
        line->setScale(w > room ? room / w : 1.0f);
        addChild(line, kZ);
        keyLines_[i] = line;
    }
}

// When the texture cannot be loaded the previous picture stays up, although howtoPage has already
// moved on. The rect is set along with the texture so that the whole new picture is shown, even if
// its size differs from the one before or the sprite began empty.
void sceneHowToPlay::showPicture() {
    qz::TextureCache* cache = qz::Director::getInstance()->getTextureCache();
    qz::Texture2D* texture = cache != nullptr ? cache->addImage(pictureFile(howtoPage)) : nullptr;
    if (texture == nullptr || howtoSprite == nullptr) {
        return;
    }
    howtoSprite->setTexture(texture);
    howtoSprite->setTextureRect(
        qz::Rect(0, 0, texture->getContentSize().width, texture->getContentSize().height));
}

void sceneHowToPlay::nextHowTo() {
    // Runs 1, 2, 3 and back to 1: 3 % 3 + 1 is 1.
    howtoPage = howtoPage % kPages + 1;
    showPicture();
    // The delay belongs to the page just shown. A full round takes 0.8 + 0.8 + 2.0 = 3.6 seconds;
    // the longer hold on page 1 comes from init and happens once.
    scheduleOnce([this](float) { nextHowTo(); }, howtoPage == kPages ? kLastSeconds : kStepSeconds, kNextKey);
}

void sceneHowToPlay::clickBack(qz::Ref* sender) {
    SoundManager::getInstance()->playEffect(SoundManager::EFF_NORMAL, kEffectClick, false, 1.0f);
    if (_gbFirstHowTo) {
        if (onFinished) {
            _gbFirstHowTo = false;
            // The flag is cleared first and a copy is called, so the hook may assign onFinished
            // anew while it is still running.
            const std::function<void()> hook = onFinished;
            hook();
        }
        return;
    }
    // If the settings scene cannot be built, this screen stays and back can be pressed again.
    if (qz::Scene* next = sceneSetting::createScene()) {
        qz::Director::getInstance()->replaceScene(qz::TransitionFade::create(kFadeSeconds, next));
    }
}
