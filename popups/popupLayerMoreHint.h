// The "Get Hints" panel the game screen opens when the player asks for a hint
// with none in hand. It offers the ways of earning hints open at that moment,
// one row each: a rewarded video (+1 hint) while the reward switch is on and
// a video is ready, and 60 stars for 2 hints while the player has them.
// While the player has fewer stars, the panel says how stars are earned,
// their price and how many the player has.
// Every change of the counts goes through GameManager::addHintCnt, which
// saves the player state.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "popups/popupBaseLayer.h"

namespace qz {
class Menu;
class MenuItemSprite;
class Ref;
}  // namespace qz

class spriteStar;

class popupLayerMoreHint : public popupBaseLayer {
  public:
    static constexpr float kBaseHeight = 180.0f;
    static constexpr float kRowStep = 100.0f;
    static constexpr int kStarPrice = 60;
    static constexpr int kHintsForStars = 2;
    static constexpr int kMenuZ = 100;
    static constexpr std::uint8_t kDimmedOpacity = 64;
    static constexpr float kPollSeconds = 1.0f;
    static constexpr float kBackDelay = 0.1f;

    // The rewarded-video service as this popup sees it. Empty members mean
    // no service: the switch is off, no video is ready and none is shown.
    struct Services {
        // The service layer's reward switch.
        std::function<bool()> rewardSwitch;
        // A rewarded video could be shown now.
        std::function<bool()> videoAvailable;
        // Shows a video; runs the reward when the player has watched it.
        std::function<void(std::function<void()> reward)> showVideo;
    };
    static void setServices(Services services) { services_ = std::move(services); }

    // The popup centred on `centre` (the board's position), autoreleased; the
    // caller adds it to the scene. Null when it cannot be built.
    static popupLayerMoreHint* getPopupWithParent(qz::Vec2 centre);
    bool initWithParent(qz::Vec2 centre);

    void clickAdsVideo(qz::Ref* sender);
    void clickHintByStar(qz::Ref* sender);
    // Enables the video row while a video is ready, else dims it and looks
    // again a second later.
    void resetAdsBtn(float dt);
    // The reward of a watched video: one hint, shown at once.
    void onVideoRewarded();

    // The close button: the game screen gets its buttons back.
    void clickBack(qz::Ref* sender) override;
    // The back key: after a short delay, realBack().
    void onAndroidBackPress() override;
    void realBack();

    qz::Menu* menu = nullptr;
    qz::MenuItemSprite* videoRow = nullptr;
    qz::MenuItemSprite* starRow = nullptr;
    spriteStar* starCounter = nullptr;

  private:
    static bool videoReady();
    // Closes the popup but keeps it alive to the end of the frame: it is
    // closed from inside its own buttons.
    void closeSoon();

    static Services services_;
    // Rewards that arrive after the popup has gone find it empty.
    std::shared_ptr<popupLayerMoreHint*> alive_ = std::make_shared<popupLayerMoreHint*>(this);
    bool closed_ = false;
    bool backPending_ = false;
};
