// The pack list of regular play: one row per pack with its name, its line of
// description and the player's progress. A row opens the level select of
// that pack; back returns to the main menu.
#pragma once

#include <vector>

#include "scenes/RescaleBaseLayer.h"
#include "toolkit/ListViewExDataSource.h"
#include "toolkit/ListViewExDelegate.h"

namespace qz {
class Ref;
class Scene;
}  // namespace qz

class ListViewEx;

class scenePlayGameMenu : public RescaleBaseLayer, public ListViewExDataSource, public ListViewExDelegate {
  public:
    static constexpr int kTopZ = 100;
    static constexpr int kListZ = 10;
    static constexpr float kFadeSeconds = 0.3f;
    static constexpr float kLeadingInset = 220.0f;
    static constexpr float kTrailingInset = 8.0f;

    static qz::Scene* createScene();
    static scenePlayGameMenu* create();
    bool init() override;

    void clickBack(qz::Ref* sender);
    void onAndroidBackPress() override;
    // Opens the level select of `pack`.
    void clickGame(int pack);

    int numberOfCellsInTableView(ListViewEx* list) override;
    qz::Size cellSizeForTable(ListViewEx* list) override;
    qz::Size tableCellSizeForIndex(ListViewEx* list, int idx) override;
    ListExItem* tableCellAtIndex(ListViewEx* list, int idx) override;
    void tableCellTouched(ListViewEx* list, ListExItem* item) override;
    void tableCellLongTouched(ListViewEx* list, ListExItem* item) override {}

    ListViewEx* getListView() const { return listView; }
    const std::vector<int>& getPackOrder() const { return packOrder; }

  private:
    ListViewEx* listView = nullptr;
    std::vector<int> packOrder;
    bool leaving_ = false;
};
