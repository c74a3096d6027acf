// The how-to-play screen: the rules in a few localised lines over a looping
// three-picture animation of a line being drawn, and under it the keys of a
// desktop keyboard. Opened from the settings,
// and once by the main menu before the player's first game; back leads to
// whichever comes next.
#pragma once

#include <functional>

#include "scenes/RescaleBaseLayer.h"

namespace qz {
class Label;
class Menu;
class MenuItemSprite;
class Ref;
class Scene;
class Sprite;
}  // namespace qz

// Set by the main menu when it opens the how-to-play screen before the first
// game; the screen then leads on to the pack list and clears it.
extern bool _gbFirstHowTo;

class sceneHowToPlay : public RescaleBaseLayer {
  public:
    static constexpr int kZ = 100;
    static constexpr int kPictureZ = 101;
    static constexpr int kPages = 3;
    static constexpr float kFirstSeconds = 2.0f;  // page 1 at the start
    static constexpr float kLastSeconds = 2.0f;   // page 3, the finished line
    static constexpr float kStepSeconds = 0.8f;   // pages 1 and 2 in the loop
    static constexpr float kFadeSeconds = 0.3f;
    static constexpr int kLineCount = 5;
    static constexpr int kKeyLineCount = 4;
    static constexpr float kKeyFontSize = 24.0f;
    static constexpr float kKeyLineStep = 30.0f;
    // The texts' margin from the window's sides: a phone's rounded corner
    // and its back gesture sit at the edges.
    static constexpr float kTextMargin = 24.0f;

    // Where the screen leads after its automatic first showing: the pack
    // list. The application sets it; while it is empty, back does nothing
    // there.
    static std::function<void()> onFinished;

    static qz::Scene* createScene();
    static sceneHowToPlay* create();
    // The main menu's "Play Game": before the player's first game, marks the
    // screen as shown in the player state, sets _gbFirstHowTo and fades to
    // this screen, giving true; from then on gives false and the caller
    // opens the pack list itself.
    static bool showBeforeFirstPlay();
    bool init() override;

    void clickBack(qz::Ref* sender);
    void onAndroidBackPress() override { clickBack(nullptr); }
    // The next picture of the loop, and the timer for the one after.
    void nextHowTo();

    int getPage() const { return howtoPage; }
    qz::Sprite* getPicture() const { return howtoSprite; }
    qz::Label* getLine(int i) const { return i >= 0 && i < kLineCount ? lines_[i] : nullptr; }
    // The lines on the keyboard, under the picture.
    qz::Label* getKeyLine(int i) const { return i >= 0 && i < kKeyLineCount ? keyLines_[i] : nullptr; }
    qz::MenuItemSprite* getBackItem() const { return backItem_; }

  private:
    void showPicture();
    void addKeyLines(float top, float width);

    qz::Sprite* howtoSprite = nullptr;
    int howtoPage = 1;
    qz::Label* lines_[kLineCount] = {};
    qz::Label* keyLines_[kKeyLineCount] = {};
    qz::MenuItemSprite* backItem_ = nullptr;
};
