// One row of the pack list and of the time-attack menu: a framed row with a
// name in its colour, a one-line description and the player's progress
// (solved over total levels of a pack, or the best run of a board size).
#pragma once

#include "toolkit/ListExItem.h"

namespace qz {
class Label;
class Sprite;
}  // namespace qz

class gamePackCell : public ListExItem {
  public:
    static constexpr int kModePack = 0;
    static constexpr int kModeTimeAttack = 2;
    static constexpr float kHeight = 130.0f;
    static constexpr int kBackZ = 10;
    // The row picture's ">" begins this far from its right edge, level with
    // the description; a description ends this much short of it.
    static constexpr float kArrowInset = 40.0f;
    static constexpr float kArrowGap = 8.0f;
    static constexpr float kDescX = 14.0f;

    // Sets `label` to `scale`, or smaller when at that size the description
    // of a row picture `backWidth` wide would run under the arrow.
    static void fitDescription(qz::Label* label, float backWidth, float scale);

    static gamePackCell* create(float width);
    bool initWithWidth(float width);

    // Shows pack `pack` (mode 0) or time-attack entry `pack` (mode 2); an
    // index outside the catalogue leaves the row blank.
    void resetData(int mode, long pack);

    int getCellMode() const { return cellMode; }
    long getPack() const { return pack_; }
    qz::Sprite* getBackSprite() const { return backSprite; }
    qz::Label* getNameLabel() const { return nameLabel; }
    qz::Label* getDescLabel() const { return descLabel; }
    qz::Label* getProgressLabel() const { return progressLabel; }

  private:
    void blank();

    int cellMode = kModePack;
    long pack_ = -1;
    float backWidth_ = 0.0f;
    qz::Sprite* backSprite = nullptr;
    qz::Label* nameLabel = nullptr;
    qz::Label* descLabel = nullptr;
    qz::Label* progressLabel = nullptr;
};
