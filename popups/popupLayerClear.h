// The panel over the board when a level of regular play is solved: how it
// went ("Perfect!", "Level complete!", "Congratulations!"), the board's
// result line, and the ways on (next level or next board size, play again,
// next pack, share). Opening it reports the milestone achievements and the
// pack's leaderboard time, counts the clear towards the review prompt, and
// grants a star for a level made perfect for the first time.
#pragma once

#include <string>

#include "popups/popupBaseLayer.h"

namespace qz {
class Menu;
class MenuItemSprite;
class Ref;
class Sprite;
}  // namespace qz

class popupLayerClear : public popupBaseLayer {
  public:
    static constexpr float kHeight = 500.0f;
    static constexpr float kVideoRow = 100.0f;
    static constexpr int kMenuZ = 100;
    static constexpr int kStarZ = 1000;

    // What the first two buttons do.
    enum class Action { None, Next, Again, NextPack };

    // kind: 0 perfect, 1 solved with take-backs, 2 (or more) the pack's last
    // level; text: the board's result line. Null when set-up fails.
    static popupLayerClear* getPopupWithParent(qz::Vec2 boardPosition, int kind, std::string text);
    bool initWithParent(qz::Vec2 boardPosition, int kind, std::string text);

    void clickNext(qz::Ref* sender);
    void clickAgain(qz::Ref* sender);
    void clickNextPack(qz::Ref* sender);
    void clickBrag(qz::Ref* sender);
    void clickAdsVideo(qz::Ref* sender);
    // The ads service reports a watched video: one hint more.
    void onVideoRewarded();
    // Enables the "+1 hint" button once a video is ready, polling each second.
    void resetAdsBtn(float dt);

    // The pop-in is over: the star flies when this clear earned one.
    void layerReady() override;
    // Reports the cleared and perfect totals against every milestone.
    static void sendAchievement();
    // The back key leaves the game screen as its back button does.
    void onAndroidBackPress() override;

    // Whether rewarded videos may be offered: the switch of the service
    // layer, off until that layer and the ads service exist.
    static bool rewardedVideoEnabled();

    qz::MenuItemSprite* videoItem = nullptr;
    bool starEarned = false;

    // What was built, for tests.
    qz::MenuItemSprite* getFirstButton() const { return firstItem_; }
    qz::MenuItemSprite* getSecondButton() const { return secondItem_; }
    qz::MenuItemSprite* getShareButton() const { return shareItem_; }
    const std::string& getFirstText() const { return firstText_; }
    const std::string& getSecondText() const { return secondText_; }
    Action getFirstAction() const { return firstAction_; }
    Action getSecondAction() const { return secondAction_; }
    qz::Sprite* getFlyingStar() const { return flyingStar_; }

  private:
    void setTexts(int kind, const std::string& text);
    void buildButtons();
    void run(Action action);
    // Closes the popup but keeps it alive to the end of the frame: it is
    // often closed from inside its own button.
    void closeSoon();

    std::string firstText_;
    std::string secondText_;
    Action firstAction_ = Action::None;
    Action secondAction_ = Action::None;
    qz::MenuItemSprite* firstItem_ = nullptr;
    qz::MenuItemSprite* secondItem_ = nullptr;
    qz::MenuItemSprite* shareItem_ = nullptr;
    qz::Sprite* flyingStar_ = nullptr;
    bool closed_ = false;
};
