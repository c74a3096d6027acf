// The settings screen: the sound switch, the way to the how-to-play pages,
// erasing every record (after a confirmation), the store page for a review
// (where the game has one), and the application's version.
#pragma once

#include "scenes/RescaleBaseLayer.h"

namespace qz {
class Label;
class Menu;
class MenuItemSprite;
class Ref;
class Scene;
class Sprite;
}  // namespace qz

class CCMenuOvImage;
class SoundManager;

class sceneSetting : public RescaleBaseLayer {
  public:
    static constexpr int kZ = 100;
    static constexpr int kVersionZ = 500;
    static constexpr float kFadeSeconds = 0.3f;
    static constexpr int kAlertDim = 140;

    // An engine scene holding a new settings screen; null when it cannot be
    // built.
    static qz::Scene* createScene();
    static sceneSetting* create();
    bool init() override;

    // The sound manager the switch acts on; null (the default) means the
    // process-wide one. Tests hand in one of their own.
    static void setSoundManager(SoundManager* sound) { sound_ = sound; }

    void clickBack(qz::Ref* sender);
    void clickSound(qz::Ref* sender);
    void clickHow(qz::Ref* sender);
    void clickReset(qz::Ref* sender);
    void clickReview(qz::Ref* sender);
    // The switch shows whether the sound effects are on.
    void changeOnOffImage();
    // The back key acts as the back button while the buttons are enabled.
    void onAndroidBackPress() override;

    // What was built, for tests.
    qz::Sprite* getSoundSwitch() const { return soundSwitch; }
    qz::Menu* getSettingsMenu() const { return settingsMenu; }
    qz::Label* getVersionLabel() const { return versionLabel_; }
    qz::MenuItemSprite* getBackItem() const { return backItem_; }
    CCMenuOvImage* getSoundItem() const { return soundItem_; }
    qz::MenuItemSprite* getHowItem() const { return howItem_; }
    qz::MenuItemSprite* getResetItem() const { return resetItem_; }
    qz::MenuItemSprite* getReviewItem() const { return reviewItem_; }

  private:
    static SoundManager* sound();
    void buildRows();

    static SoundManager* sound_;

    qz::Sprite* soundSwitch = nullptr;
    qz::Menu* settingsMenu = nullptr;
    qz::Label* versionLabel_ = nullptr;
    qz::MenuItemSprite* backItem_ = nullptr;
    CCMenuOvImage* soundItem_ = nullptr;
    qz::MenuItemSprite* howItem_ = nullptr;
    qz::MenuItemSprite* resetItem_ = nullptr;
    qz::MenuItemSprite* reviewItem_ = nullptr;
};
