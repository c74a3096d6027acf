// The time-attack menu: one row per board size from 4x4 to 8x8 with the
// size's time rules and the player's best run, a tap starting a run of that
// size in the game scene. Back returns to the main menu.
//
// A run's play state lives in GameManager: mode 1, gameNo the time-attack
// index, levelNo the boards solved so far, and the per-board allowance and
// the reserve in boardTime and reserveTime.
#pragma once

#include <string>
#include <vector>

#include "engine/Types.h"
#include "game/session/TimeAttackRun.h"
#include "scenes/RescaleBaseLayer.h"

namespace qz {
class Label;
class Menu;
class MenuItem;
class Ref;
class Scene;
}  // namespace qz

class sceneTimeAttackMenu : public RescaleBaseLayer {
  public:
    static constexpr int kModeCount = kTimeAttackModeCount;
    static constexpr float kRowHeight = 130.0f;
    static constexpr float kLeadingInset = 220.0f;
    // A landscape window: the rows' width and pitch (as tall as their
    // picture, so that the five fit the height) and the inset above them.
    static constexpr float kAcrossListWidth = 640.0f;
    static constexpr float kAcrossRowHeight = 124.0f;
    static constexpr float kAcrossLeadingInset = 10.0f;
    static constexpr float kTrailingInset = 8.0f;
    static constexpr int kListZ = 10;
    static constexpr int kTopZ = 100;
    static constexpr float kFadeSeconds = 0.3f;

    // An engine scene holding a new menu; null when it cannot be built.
    static qz::Scene* createScene();
    static sceneTimeAttackMenu* create();
    bool init() override;

    // The play state of a fresh run of time-attack index `index` (0..4):
    // false, and nothing changed, for any other index.
    static bool prepareRun(int index);
    // "%d Lv" with the stored best of the index, or "-" before any board of
    // that size was solved in a run.
    static std::string bestText(int index);

    // The list's rows: one per mode, each the list's width and kRowHeight.
    int numberOfCellsInTableView() const { return kModeCount; }
    qz::Size cellSizeForTable() const;
    // A long press on a row does nothing.
    void tableCellLongTouched(int row) {}

    // Starts a run of the index in a new game scene.
    void clickGame(int index);
    void clickBack(qz::Ref* sender);
    void onAndroidBackPress() override;

    // What a row shows, for tests: the menu item that takes its taps and
    // its three labels.
    struct Row {
        int index = 0;
        qz::MenuItem* item = nullptr;
        qz::Label* nameLabel = nullptr;
        qz::Label* descLabel = nullptr;
        qz::Label* progressLabel = nullptr;
    };
    const std::vector<Row>& rows() const { return rows_; }
    qz::MenuItem* getBackItem() const { return backItem_; }

  private:
    void buildList(float width, float height);
    Row makeRow(int index, float width);
    void playEffect(int id);
    void replaceWith(qz::Scene* scene);

    // Row -> time-attack index.
    std::vector<int> packOrder;
    std::vector<Row> rows_;
    qz::Menu* listMenu_ = nullptr;
    qz::MenuItem* backItem_ = nullptr;
    // The rows' pitch and height: kRowHeight, or kAcrossRowHeight across.
    float rowHeight_ = kRowHeight;
    // Set once a new scene is on its way, so a second tap during the fade
    // does not start another.
    bool leaving_ = false;
};
