// The settings screen: the sound switch, the way to the how-to-play pages,
// erasing every record (after a confirmation), the store page for a review
// (where the game has one), and the application's version. Below them the
// accessibility section (sceneSettingAccess.cpp): the board's colours,
// reduced motion, vibration (where the host vibrates), larger text, and the
// way to the statistics screen.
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

    // The accessibility section: each press moves a setting on and shows it.
    void clickColours(qz::Ref* sender);
    void clickMotion(qz::Ref* sender);
    void clickVibration(qz::Ref* sender);
    void clickLargerText(qz::Ref* sender);
    void clickStatistics(qz::Ref* sender);
    // The progress file: made and handed to the host, or asked of it.
    void clickExportProgress(qz::Ref* sender);
    void clickImportProgress(qz::Ref* sender);
    // The values the section shows, from the settings.
    void showAccessibility();

    // What was built, for tests.
    qz::Sprite* getSoundSwitch() const { return soundSwitch; }
    qz::Menu* getSettingsMenu() const { return settingsMenu; }
    qz::Label* getVersionLabel() const { return versionLabel_; }
    qz::MenuItemSprite* getBackItem() const { return backItem_; }
    CCMenuOvImage* getSoundItem() const { return soundItem_; }
    qz::MenuItemSprite* getHowItem() const { return howItem_; }
    qz::MenuItemSprite* getResetItem() const { return resetItem_; }
    qz::MenuItemSprite* getReviewItem() const { return reviewItem_; }
    qz::MenuItemSprite* getColoursItem() const { return colours_.item; }
    qz::MenuItemSprite* getMotionItem() const { return motion_.item; }
    qz::Label* getColoursValue() const { return colours_.idle; }
    qz::Label* getMotionValue() const { return motion_.idle; }
    CCMenuOvImage* getVibrationItem() const { return vibrationItem_; }
    CCMenuOvImage* getLargerTextItem() const { return largerItem_; }
    qz::Sprite* getLargerTextSwitch() const { return largerSwitch_; }
    qz::MenuItemSprite* getStatisticsItem() const { return statisticsItem_; }
    qz::MenuItemSprite* getExportItem() const { return exportItem_; }
    qz::MenuItemSprite* getImportItem() const { return importItem_; }

  private:
    // A value that a press moves on: the text item and its two labels.
    struct ValueRow {
        qz::MenuItemSprite* item = nullptr;
        qz::Label* idle = nullptr;
        qz::Label* pressed = nullptr;
    };

    static SoundManager* sound();
    void buildRows();
    // The section below the row at `lowestY`.
    void buildAccessibility(float lowestY);
    qz::Label* addRowLabel(const char* key, float y);
    ValueRow addValueRow(float y, void (sceneSetting::*action)(qz::Ref*));
    CCMenuOvImage* addSwitchRow(float y, qz::Sprite** sprite, void (sceneSetting::*action)(qz::Ref*));
    // The text no wider than `width` (0: the value column's width).
    void setValue(ValueRow& row, const std::string& text, float width = 0.0f);

    static SoundManager* sound_;

    qz::Sprite* soundSwitch = nullptr;
    qz::Menu* settingsMenu = nullptr;
    qz::Label* versionLabel_ = nullptr;
    qz::MenuItemSprite* backItem_ = nullptr;
    CCMenuOvImage* soundItem_ = nullptr;
    qz::MenuItemSprite* howItem_ = nullptr;
    qz::MenuItemSprite* resetItem_ = nullptr;
    qz::MenuItemSprite* reviewItem_ = nullptr;
    ValueRow colours_;
    ValueRow motion_;
    qz::Sprite* vibrationSwitch_ = nullptr;
    CCMenuOvImage* vibrationItem_ = nullptr;
    qz::Sprite* largerSwitch_ = nullptr;
    CCMenuOvImage* largerItem_ = nullptr;
    qz::MenuItemSprite* statisticsItem_ = nullptr;
    qz::MenuItemSprite* exportItem_ = nullptr;
    qz::MenuItemSprite* importItem_ = nullptr;
    // The height a value row answers a press over: a fingertip's, however
    // small its text (0 until the section's rows are placed).
    float rowTouch_ = 0.0f;
};
