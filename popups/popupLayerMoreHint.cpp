/*
 * Builds the panel that offers more hints and runs its two offers until it closes. The rows depend
 * on the services given to setServices() and on the star count during set-up, so the services have
 * to be in place before the panel is opened. A watched video adds its hint through a callback that
 * also works after the popup is gone, while the star row pays, adds the hints and closes.
 * closeSoon() sets closed_, which the polling, the clicks and the back key check so that late
 * events leave a closed panel alone.
 */
#include "popups/popupLayerMoreHint.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

#include "CommonSrc3/_common/SoundManager.h"
#include "CommonSrc3/_common/util/SoundEffectIds.h"
#include "engine/actions/ActionInstants.h"
#include "engine/actions/ActionIntervals.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItem.h"
#include "engine/nodes/Sprite.h"
#include "engine/text/Label.h"
#include "game/GameManager.h"
#include "game/session/PlayRecords.h"
#include "popups/popupAlert.h"
#include "puzzle/view/spriteStar.h"
#include "scenes/ButtonBuilders.h"
#include "scenes/LocalizedText.h"
#include "scenes/sceneGame.h"

namespace {

constexpr int kAlertDim = 140;
constexpr float kCentreX = basePopupUIScene::kPanelWidth / 2;
constexpr float kTextWidth = basePopupUIScene::kPanelWidth - 40.0f;
constexpr qz::Color3B kRowColor{197, 40, 97};
constexpr const char* kAdsPollKey = "popupLayerMoreHint.resetAdsBtn";

void playEffect(int id) {
    SoundManager::getInstance()->playEffect(SoundManager::EFF_NORMAL, id, false, 1.0f);
}

// The scale is worked out afresh from the measured width on each call: a text twice kTextWidth
// wide is drawn at 0.5, one that fits at 1, never enlarged.
void fitLabel(qz::Label* label, const std::string& text) {
    label->setString(text);
    const float width = label->getContentSize().width;
    label->setScale(width > kTextWidth ? kTextWidth / width : 1.0f);
}

}  // namespace

popupLayerMoreHint::Services popupLayerMoreHint::services_;

// Each function is tested before it is called, since calling an empty std::function throws. The
// switch is asked first, so no video is looked for while rewards are off.
bool popupLayerMoreHint::videoReady() {
    return services_.rewardSwitch && services_.rewardSwitch() && services_.videoAvailable &&
           services_.videoAvailable();
}

popupLayerMoreHint* popupLayerMoreHint::getPopupWithParent(qz::Vec2 centre) {
    auto* popup = new popupLayerMoreHint();
    if (!popup->initWithParent(centre)) {
        delete popup;
        return nullptr;
    }
    popup->autorelease();
    return popup;
}

bool popupLayerMoreHint::initWithParent(qz::Vec2 centre) {
    // The rows are decided once, from what the moment allows.
    const bool withVideo = videoReady();
    const bool withStars = PlayRecords::starCount() >= kStarPrice;
    const int rows = (withVideo ? 1 : 0) + (withStars ? 1 : 0);
    // Two rows make 180 + 2 * 100 = 380, none leaves 180.
    panelSize.height = kBaseHeight + kRowStep * static_cast<float>(rows);
    hasCloseButton = true;
    if (!popupBaseLayer::initWithParent(centre)) {
        return false;
    }
    fitLabel(titleLabel, localizedText("Get Hints"));
    if (withStars) {
        fitLabel(line1Label, localizedText("Would you like to get more hints?"));
    } else {
        // Without the exchange the question alone leads nowhere (on the
        // desktop there is no video either): the panel says how stars come
        // and what they buy, so a player who runs out knows the way back.
        fitLabel(line1Label, localizedText("MSG_STARS_EARNED_BY"));
        fitLabel(line2Label, localizedFill("MSG_STARS_PRICE_HAVE",
                                           {std::to_string(kStarPrice), std::to_string(std::max<std::int64_t>(
                                                                            PlayRecords::starCount(), 0))}));
    }

    menu = qz::Menu::create();
    menu->setAnchorPoint({0.5f, 0.5f});
    menu->setPosition(0, 0);
    panel->addChild(menu, kMenuZ);

    // The last row lands at 80 whichever rows exist: with both, 380 - 200 puts the video at 180
    // and the stars at 80; with one, 280 - 200 puts it at 80.
    float y = panelSize.height - 200.0f;
    if (withVideo) {
        videoRow = makeMenuWithString2(
            localizedText("+1 hint").c_str(), kRowColor, [this](qz::Ref* sender) { clickAdsVideo(sender); },
            true, 0);
        if (videoRow != nullptr) {
            videoRow->setPosition(kCentreX, y);
            videoRow->setCascadeOpacityEnabled(true);
            const qz::Size size = videoRow->getContentSize();
            // Both looks get the icon, or it would vanish while the row is pressed.
            for (qz::Node* look : {videoRow->getNormalImage(), videoRow->getSelectedImage()}) {
                if (qz::Sprite* icon = _makeSp(look, "icon_video", static_cast<int>(size.width / 2 - 60),
                                               static_cast<int>(size.height / 2), 1)) {
                    icon->setAnchorPoint({1.0f, 0.5f});
                    icon->setScale(1.3f);
                }
            }
            menu->addChild(videoRow);
        }
        // Moves on even if the button could not be built, as the panel's height already counts the
        // row.
        y -= kRowStep;
    }
    if (withStars) {
        starRow = makeMenuWithString2(
            localizedFill("MSG_STARS_FOR_HINTS", {std::to_string(kStarPrice)}).c_str(), kRowColor,
            [this](qz::Ref* sender) { clickHintByStar(sender); }, false, 0);
        if (starRow != nullptr) {
            starRow->setPosition(kCentreX, y);
            menu->addChild(starRow);
        }
        starCounter = spriteStar::get();
        if (starCounter != nullptr) {
            // On the full-window layer just under the panel's bottom right
            // corner: the window's own corner is taken by the hint button.
            starCounter->setAnchorPoint({1.0f, 1.0f});
            starCounter->setPosition(panelOrigin.x + panelSize.width - 4, panelOrigin.y - 8);
            starCounter->setScale(starCounter->getScale() * 0.7f);
            addChild(starCounter, kMenuZ);
        }
    }
    // Sets the video row's first state and, if the video has gone in the meantime, starts the
    // polling; without that row it does nothing.
    resetAdsBtn(0);
    menu->setEnabled(true);
    return true;
}

void popupLayerMoreHint::clickAdsVideo(qz::Ref* sender) {
    // A video that is not ready shows nothing; the row stays.
    if (!services_.showVideo || closed_) {
        return;
    }
    // The reward may come after the popup has gone: the hint is the
    // player's all the same, only the row is no longer there to update.
    std::weak_ptr<popupLayerMoreHint*> alive = alive_;
    services_.showVideo([alive] {
        // The lock holds while the popup object exists, even if it is already closed; the hint is
        // then added and resetAdsBtn() stops at closed_.
        if (auto self = alive.lock()) {
            (*self)->onVideoRewarded();
            return;
        }
        GameManager::getInstance()->addHintCnt(1);
        if (sceneGame::_this != nullptr) {
            sceneGame::_this->showTitle();
        }
    });
}

void popupLayerMoreHint::onVideoRewarded() {
    GameManager::getInstance()->addHintCnt(1);
    if (sceneGame::_this != nullptr) {
        sceneGame::_this->showTitle();
    }
    resetAdsBtn(0);
}

void popupLayerMoreHint::resetAdsBtn(float dt) {
    // Drops a waiting poll first, so that a call from onVideoRewarded() does not leave two timers
    // running.
    unschedule(kAdsPollKey);
    if (videoRow == nullptr || closed_) {
        return;
    }
    if (videoReady()) {
        videoRow->setEnabled(true);
        videoRow->setOpacity(255);
        return;
    }
    videoRow->setEnabled(false);
    videoRow->setOpacity(kDimmedOpacity);
    scheduleOnce([this](float t) { resetAdsBtn(t); }, kPollSeconds, kAdsPollKey);
}

void popupLayerMoreHint::clickHintByStar(qz::Ref* sender) {
    playEffect(kEffectClick);
    if (closed_) {
        return;
    }
    // The stars are taken before the hints are given, and a refused payment ends here with the
    // panel still open. One opening sells at most once, since the purchase closes the panel.
    if (!PlayRecords::takeStars(kStarPrice)) {
        // The row was built when there were enough; nothing changes. The
        // OK is the alert's only way out besides the back key.
        popupAlert::create(
            localizedText("MSG_NEED_MORE_STARS"), [] {}, kAlertDim);
        return;
    }
    // Saves both counts.
    GameManager::getInstance()->addHintCnt(kHintsForStars);
    // Goes through clickBack() so that the game screen's menu is enabled again.
    clickBack(nullptr);
}

void popupLayerMoreHint::closeSoon() {
    if (closed_) {
        return;
    }
    closed_ = true;
    unschedule(kAdsPollKey);
    // The extra reference is handed to the autorelease pool, so onClose() may drop the others
    // while the clicked button's callback is still on the stack.
    retain();
    autorelease();
    onClose();
}

void popupLayerMoreHint::clickBack(qz::Ref* sender) {
    if (closed_) {
        return;
    }
    if (gameMenuOwner != nullptr) {
        gameMenuOwner->menuEnable(true);
    }
    closeSoon();
}

void popupLayerMoreHint::onAndroidBackPress() {
    // backPending_ stays set, so repeated presses during the delay start only one realBack().
    if (backPending_ || closed_) {
        return;
    }
    backPending_ = true;
    runAction(qz::Sequence::create(
        {qz::DelayTime::create(kBackDelay), qz::CallFunc::create([this] { realBack(); })}));
}

void popupLayerMoreHint::realBack() {
    // A button may have closed the popup during the delay.
    if (closed_) {
        return;
    }
    if (sceneGame::_this != nullptr) {
        sceneGame::_this->menuEnableTrue();
    }
    closeSoon();
}
