// The sprites of one board: a line sprite and a ball sprite per cell and the
// touch marker, added to the board layer and kept in step with the model.
// As a BoardListener it carries out the display half of every rule: the
// model changes the records, this redraws them.
#pragma once

#include "engine/nodes/Node.h"
#include "puzzle/BoardListener.h"
#include "puzzle/BoardModel.h"
#include "puzzle/view/spriteDot.h"
#include "puzzle/view/spriteLine.h"
#include "puzzle/view/spriteTouch.h"

class BoardSprites : public BoardListener {
  public:
    static constexpr int kLineZ = 10;
    static constexpr int kMarkerZ = 13;
    static constexpr int kBallZ = 15;

    // Adds the N x N cell sprites (N of the game manager) to `layer` and
    // binds them to the model's records. Both must outlive this object's use.
    void buildCells(qz::Node* layer, const BoardModel& model);
    // Adds the touch marker, hidden until the line has a head.
    void buildMarker();

    spriteLine* line(TCELLPOS pos) const;
    spriteDot* dot(TCELLPOS pos) const;
    spriteTouch* marker() const { return marker_; }
    int size() const { return size_; }
    // Shows or hides every cell's sprites and bridge pieces (a board whose
    // level could not be read shows none).
    void setCellsVisible(bool visible);
    // Puts the marker under the finger, in the layer's coordinates.
    void moveMarkerTo(qz::Vec2 local);

    // BoardListener: the display half of the rules.
    void contentChanged() override;
    void lineChanged(TCELLPOS pos, LineChange change, int dir) override;
    void lineMoveColor(TCELLPOS pos, Color3B color) override;
    void lineChangeColor(TCELLPOS pos, Color3B color) override;
    void lineShowErrorNoti(TCELLPOS pos) override;
    void ballNoti(int ball, bool on) override;
    void ballSetOn(TCELLPOS pos) override;
    void touchMarkerColor(Color3B color) override;
    // The marker and the head's sprites, from the model's path.
    void showTouchSprite() override;

  private:
    void removeCells();

    qz::Node* layer_ = nullptr;
    const BoardModel* model_ = nullptr;
    int size_ = 0;
    spriteLine* lines_[kBoardCapacity][kBoardCapacity] = {};
    spriteDot* dots_[kBoardCapacity][kBoardCapacity] = {};
    spriteTouch* marker_ = nullptr;
};
