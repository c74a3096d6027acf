// The line through one cell, and the bridge picture of a bridge cell. The
// sprite shows the cell's LineRecord, which the board model owns and
// changes; every call here only redraws from it.
//
// Pieces: `bar` runs from the cell centre to the next cell's centre in the
// direction of the exit, `barDot` is the joint or end cap at the centre. On a
// bridge, `bridgeBack` (the deck) is a sibling one z level above the line
// sprites, so a vertical pass (the bars) runs under the bridge while a
// horizontal pass is drawn over it by its children `bridgeLeft`,
// `bridgeRight` (bars from the deck's centre to just past the cell's edges)
// and `bridgeDot`, joined to the neighbours by the shortened
// bar of the cell before and by `bridgeStub` on the way out. `bridgeCap` is
// the vertical pass's joint drawn again on top of the deck: the line's end
// when the head rests on the bridge, and the flash of a missing vertical
// pass, which under the opaque deck would not be seen.
#pragma once

#include "engine/nodes/Sprite.h"
#include "puzzle/BoardListener.h"
#include "puzzle/CellPos.h"
#include "puzzle/LineRecord.h"

class spriteLine : public qz::Sprite {
  public:
    // Placed at the cell's centre; add it to the board layer before the
    // record makes it a bridge.
    static spriteLine* getWithCPos(TCELLPOS pos);
    bool initWithCPos(TCELLPOS pos);
    ~spriteLine() override;

    // The record shown; it must outlive the sprite's use of it. Null shows an
    // empty ordinary cell.
    void bindRecord(const LineRecord* record) { record_ = record; }
    const LineRecord& record() const;
    TCELLPOS getCPos() const { return pos_; }

    bool isBridge() const { return record().isBridge(); }
    bool isOn() const { return record().isOn(); }
    bool isBridgeMade() const { return record().isBridgeMade(); }

    // Builds or removes the bridge pieces to match the record.
    void dressBridge();
    void setBridge();
    void clearBridge();

    // Redraws after the model changed the record; `dir` as BoardListener.
    void lineChanged(LineChange change, int dir);
    // The outgoing segments from the record's exits.
    void showDirSp();
    // The end cap of the line's head; d is the move into it.
    void showDot(int d);
    // On the cell before the head; d is the move to the head.
    void showBridgeOver(int d, bool nextIsBridge);
    // The pass pieces in the dimmed colour of a segment being drawn, or in
    // the full colour of a finished one.
    void moveColor(qz::Color3B c);
    void changeColor(qz::Color3B c);
    // Flashes the cell red if it still lacks a pass.
    void showErrorNoti();
    void completeErrorNoti();
    void completeErrorNoti2();
    void completeCapNoti();

    // The pieces, for the board and for tests; bridge pieces are null on an
    // ordinary cell.
    qz::Sprite* getBar() const { return bar_; }
    qz::Sprite* getBarDot() const { return barDot_; }
    qz::Sprite* getBridgeBack() const { return bridgeBack_; }
    qz::Sprite* getBridgeLeft() const { return bridgeLeft_; }
    qz::Sprite* getBridgeRight() const { return bridgeRight_; }
    qz::Sprite* getBridgeDot() const { return bridgeDot_; }
    qz::Sprite* getBridgeTop() const { return bridgeTop_; }
    qz::Sprite* getBridgeStub() const { return bridgeStub_; }
    qz::Sprite* getBridgeCap() const { return bridgeCap_; }

  private:
    void inBack(int withdrawnDir);
    void outBack();
    void removeAllDir();
    void paintPasses(qz::Color3B c);
    // A flash still running would hide or shrink a piece the line now shows.
    void cancelErrorNoti();
    void setBridgeLineVisible(bool left, bool right, bool dot);

    TCELLPOS pos_;
    const LineRecord* record_ = nullptr;
    float lineScale_ = 1.0f;
    float halfPitch_ = 0.0f;
    float pitch_ = 0.0f;

    qz::Sprite* bar_ = nullptr;
    qz::Sprite* barDot_ = nullptr;
    qz::Sprite* bridgeBack_ = nullptr;  // retained; owned by the board layer
    qz::Sprite* bridgeLeft_ = nullptr;
    qz::Sprite* bridgeRight_ = nullptr;
    qz::Sprite* bridgeDot_ = nullptr;
    qz::Sprite* bridgeTop_ = nullptr;
    qz::Sprite* bridgeStub_ = nullptr;
    qz::Sprite* bridgeCap_ = nullptr;
    float capScale_ = 1.0f;  // the cap's scale in the deck's coordinates
};
