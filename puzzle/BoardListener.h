// What the board's rules tell the screen. The rules run without an engine;
// the board layer implements this to drive its sprites and sounds, tests
// implement it to record what a play-through showed. Every call has an empty
// default so that an implementation overrides only what it needs.
#pragma once

#include "game/catalog/Color3B.h"
#include "puzzle/CellPos.h"

// Which operation changed a cell's line record, for sprites that redraw only
// the pieces it affects.
enum class LineChange {
    In,       // a pass entered (inWithDir)
    InBack,   // the newest pass was withdrawn (inBack)
    SetDir,   // an exit was pushed (setDir)
    OutBack,  // the newest exit was withdrawn (outBack)
    Cleared,  // the record was reset (removeAllDir)
};

class BoardListener {
  public:
    virtual ~BoardListener() = default;

    // Sound effect `id` after `delay` seconds (0 plays at once).
    virtual void playEffect(int id, float delay) {}
    // Note k of the connect scale, played when the line reaches a ball.
    virtual void playConnectWithPitch(int k) {}
    // The cell's line pieces in the dimmed colour of a segment being drawn.
    virtual void lineMoveColor(TCELLPOS pos, Color3B color) {}
    // The cell's line pieces in the full colour of a finished segment.
    virtual void lineChangeColor(TCELLPOS pos, Color3B color) {}
    // Flash the cell if it still lacks a pass.
    virtual void lineShowErrorNoti(TCELLPOS pos) {}
    // The cell's line record changed; read it from the model and redraw.
    virtual void lineChanged(TCELLPOS pos, LineChange change) {}
    // Start or stop the pulse of ball number `ball`.
    virtual void ballNoti(int ball, bool on) {}
    // The line reached the cell's ball sprite.
    virtual void ballSetOn(TCELLPOS pos) {}
    // The touch marker takes this colour.
    virtual void touchMarkerColor(Color3B color) {}
    // The head of the line, the counters or touchActive changed: refresh the
    // labels, the marker and the head's sprites from the model.
    virtual void showTouchSprite() {}
    // The line reached the last ball with every pass made.
    virtual void gameClear() {}
};
