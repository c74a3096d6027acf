// The level select of the current pack: one page of 30 tiles (5 x 6) per
// board size or block of the pack, each tile marked solved, perfect or
// locked, swiped page by page in a SlidingMenuGrid. It opens on the page
// last viewed in the pack and stores every page it settles on. A tap opens
// the level in the game screen; a locked level of a must-solve pack shows
// where to go on instead. The keyboard reaches the tiles of the page on show
// through the grid (Tab, the arrows, Enter as a tap), turning the page at
// its edges.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/Types.h"
#include "scenes/RescaleBaseLayer.h"
#include "toolkit/ICallbackSlidingMenuGrid.h"

namespace qz {
class Label;
class LayerColor;
class Node;
class Ref;
class Scene;
class Sprite;
}  // namespace qz

class SlidingMenuGrid;

class sceneLevelMenu : public RescaleBaseLayer, public ICallbackSlidingMenuGrid {
  public:
    static constexpr int kTopZ = 100;
    static constexpr float kFadeSeconds = 0.3f;
    static constexpr float kBuildDelay = 0.1f;
    static constexpr float kTileWidth = 116.0f;
    static constexpr float kTileHeight = 104.0f;
    static constexpr int kColumns = 5;
    static constexpr int kRows = 6;
    static constexpr std::uint8_t kMarkOpacity = 127;
    static constexpr std::uint8_t kCaptionOpacity = 204;
    static constexpr qz::Color3B kDotOn{255, 255, 255};
    static constexpr qz::Color3B kDotOff{90, 90, 90};

    static qz::Scene* createScene();
    static sceneLevelMenu* create();
    bool init() override;

    void clickBack(qz::Ref* sender);
    void onAndroidBackPress() override;
    // Builds the pages; runs 0.1 s after the screen is made.
    void initLevelSelect();

    void OnChangePage(int page, int pageCount) override;
    void OnClickItem(int tag) override;

    // State, for tests.
    int getShownPage() const { return shownPage; }
    SlidingMenuGrid* getGrid() const { return grid; }
    qz::Node* getDotsNode() const { return dotsNode; }
    qz::Label* getTitleLabel() const { return titleLabel_; }
    // The tile of a page and index, or null before the pages are built.
    qz::LayerColor* tileAt(int page, int index) const;
    // The mark frame a tile shows ("mark_check", "mark_star", "mark_lock"),
    // or "" for none.
    static const char* markFrameFor(int levelType);
    // Where page dot i of pageCount sits in the dots node. The row starts at
    // -90 shifted by whole dots, so an odd count stands off centre.
    static float dotX(int pageCount, int i);

  private:
    int pack() const;
    qz::LayerColor* makeTile(int page, int index);
    void showMustSolve();
    // Replaces this screen, once: a second tap during the fade is ignored.
    void leaveFor(qz::Scene* scene);

    int shownPage = 0;
    SlidingMenuGrid* grid = nullptr;
    qz::Node* dotsNode = nullptr;
    qz::Label* titleLabel_ = nullptr;
    std::vector<qz::Sprite*> dots_;
    bool leaving_ = false;
};
