// The statistics screen: play time, hints used, levels solved and perfect in
// all, by board size and by pack, and the time-attack bests. Everything is
// read from the stores when the screen opens (gatherPlayStatistics). Opened
// from the settings; back leads there again.
#pragma once

#include <vector>

#include "scenes/RescaleBaseLayer.h"

namespace qz {
class Label;
class MenuItemSprite;
class Ref;
class Scene;
}  // namespace qz

class sceneStatistics : public RescaleBaseLayer {
  public:
    static constexpr int kZ = 100;
    static constexpr float kFadeSeconds = 0.3f;

    static qz::Scene* createScene();
    static sceneStatistics* create();
    bool init() override;

    void clickBack(qz::Ref* sender);
    void onAndroidBackPress() override { clickBack(nullptr); }

    // What was built, for tests: every text line in the order shown.
    const std::vector<qz::Label*>& getLines() const { return lines_; }
    qz::MenuItemSprite* getBackItem() const { return backItem_; }

  private:
    qz::Label* addLine(const std::string& text, float x, float y, float size, bool header);

    std::vector<qz::Label*> lines_;
    qz::MenuItemSprite* backItem_ = nullptr;
};
