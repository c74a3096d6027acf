// The panel that ends a time-attack run: whether the run set a new best
// ("New Record!") or not ("Timeover!" with the stored best), the number of
// boards solved, and the ways on: another run of the same size or back to
// the time-attack menu. Opening it reports the run to the size's
// leaderboard, record or not.
#pragma once

#include <string>

#include "game/catalog/GameServiceIds.h"
#include "popups/popupBaseLayer.h"

namespace qz {
class MenuItemSprite;
class Ref;
}  // namespace qz

// The leaderboards of the time-attack sizes 4x4 to 8x8 are the catalogue's
// gTimeAttackRankId (build settings).
inline constexpr int kTimeAttackRankCount = kTimeAttackBoards;

class popupLayerTimeOver : public popupBaseLayer {
  public:
    static constexpr float kHeight = 400.0f;
    static constexpr int kMenuZ = 100;

    // notRecord: 0 when the run set a new best, 1 otherwise; text: the
    // line with the run's count. Null when set-up fails.
    static popupLayerTimeOver* getPopupWithParent(qz::Vec2 boardPosition, int notRecord, std::string text);
    bool initWithParent(qz::Vec2 boardPosition, int notRecord, std::string text);

    // "Play again": a new run of the same size in a new game scene.
    void clickAgain(qz::Ref* sender);
    // "Quit", also the frame's close: the game scene leaves to the
    // time-attack menu.
    void clickBack(qz::Ref* sender) override;
    // The back key quits as "Quit" does.
    void onAndroidBackPress() override;

    // What was built, for tests.
    qz::MenuItemSprite* getAgainButton() const { return againItem_; }
    qz::MenuItemSprite* getQuitButton() const { return quitItem_; }

  private:
    void buildButtons();
    // Closes the popup but keeps it alive to the end of the frame: it is
    // closed from inside its own buttons.
    void closeSoon();

    qz::MenuItemSprite* againItem_ = nullptr;
    qz::MenuItemSprite* quitItem_ = nullptr;
    bool closed_ = false;
};
