// The main menu: the title, "Play Game", "Time Attack" and "Daily", the settings,
// ranking and achievement buttons, the corner button for the publisher's
// other apps where a store page stands behind it (or, while the notice
// service has one, the promoted app with its turning icon) and the star
// count. The back key asks whether to quit.
#pragma once

#include <functional>
#include <string>

#include "scenes/RescaleBaseLayer.h"

namespace qz {
class Menu;
class MenuItemSprite;
class Ref;
class Scene;
}  // namespace qz

class AsyncImageSprite;

class mainScene : public RescaleBaseLayer {
  public:
    static constexpr int kZ = 100;
    static constexpr int kPromoIconZ = 20;
    static constexpr int kAlertDim = 140;
    static constexpr float kFadeSeconds = 0.3f;
    static constexpr float kButtonDarkness = 0.6f;
    static constexpr float kIconRestSeconds = 7.0f;
    static constexpr float kIconTurnSeconds = 0.8f;

    // The live main menu, or null.
    static mainScene* _this;

    static qz::Scene* createScene();
    static mainScene* create();
    mainScene() = default;
    ~mainScene() override;
    bool init() override;

    // The store button, or the promoted app's while the service has one.
    void resetMoreAppsBtn();

    void clickPlay(qz::Ref* sender);
    void clickTime(qz::Ref* sender);
    void clickDaily(qz::Ref* sender);
    void clickSetting(qz::Ref* sender);
    void clickRanking(qz::Ref* sender);
    void clickAchievement(qz::Ref* sender);
    void clickMoreApps(qz::Ref* sender);
    void clickTavrixApps(qz::Ref* sender);
    // Asks whether to quit; YES ends the game.
    void onAndroidBackPress() override;

    qz::Menu* getMenu() const { return menu; }
    qz::MenuItemSprite* getDailyItem() const { return dailyItem; }
    qz::MenuItemSprite* getMoreAppsItem() const { return moreAppsItem; }
    // The settings, ranking and achievement buttons.
    float bottomButtonsTop() const override;
    qz::MenuItemSprite* getPromoAppItem() const { return promoAppItem; }
    AsyncImageSprite* getPromoIcon() const { return promoIcon; }
    const std::string& getPromoKey() const { return promoKey; }

  private:
    // The menu goes to a screen that may not be there yet: an empty hook
    // tells the player so.
    void go(const std::function<void()>& route);
    void playClick();

    qz::Menu* menu = nullptr;
    qz::MenuItemSprite* dailyItem = nullptr;
    qz::MenuItemSprite* settingItem = nullptr;
    qz::MenuItemSprite* rankingItem = nullptr;
    qz::MenuItemSprite* achieveItem = nullptr;
    qz::MenuItemSprite* moreAppsItem = nullptr;
    qz::MenuItemSprite* promoAppItem = nullptr;
    AsyncImageSprite* promoIcon = nullptr;
    std::string promoKey;
};
