// What the board's rules tell the screen. The rules run without an engine;
// the board layer implements this to drive its sprites and sounds, tests
// implement it to record what a play-through showed. Every call has an empty
// default so that an implementation overrides only what it needs.
#pragma once

#include "game/catalog/Color3B.h"
#include "puzzle/CellPos.h"

// How an effect is meant to sound. A burst of delayed requests (the clicks
// of a cut-back) goes through the sound manager's single delayed slot and
// sounds once; an immediate effect sounds every time it is asked for.
enum class EffectPlay {
    Immediate,  // play now; the delay is 0
    Delayed,    // play through the delayed slot after the delay (which may be 0)
};

// Which operation changed a cell's line record, for sprites that redraw only
// the pieces it affects.
enum class LineChange {
    In,       // a pass entered (inWithDir)
    InBack,   // the newest pass was withdrawn (inBack)
    SetDir,   // an exit was pushed (setDir)
    OutBack,  // the newest exit was withdrawn (outBack)
    Cleared,  // the record was reset (removeAllDir)
};

// Contract of every call:
// - Calls arrive in the order the rules make them, during the model call that
//   caused them, on the thread that called the model.
// - contentChanged() comes before anything else that refers to the new
//   content (cleared records, the pulse of the new ball 1, the head display),
//   so that the screen re-dresses its sprites first and then redraws them.
// - gameClear() is the last thing the model does in the call that cleared the
//   board: once it returns the model touches none of its own state, so the
//   listener may destroy the model (and the layer that owns it) inside it.
class BoardListener {
  public:
    virtual ~BoardListener() = default;

    // The level content (size, balls, bridges, solution) was replaced. Read it
    // from the model and rebuild the cells; the line is about to be cleared.
    virtual void contentChanged() {}
    // Sound effect `id`: at once, or through the delayed slot after `delay`
    // seconds.
    virtual void playEffect(int id, float delay, EffectPlay how) {}
    // Note k of the connect scale, played when the line reaches a ball.
    virtual void playConnectWithPitch(int k) {}
    // The cell's line pieces in the dimmed colour of a segment being drawn.
    virtual void lineMoveColor(TCELLPOS pos, Color3B color) {}
    // The cell's line pieces in the full colour of a finished segment.
    virtual void lineChangeColor(TCELLPOS pos, Color3B color) {}
    // Flash the cell if it still lacks a pass.
    virtual void lineShowErrorNoti(TCELLPOS pos) {}
    // The cell's line record changed; read it from the model and redraw.
    // `dir` is the move of the pass that entered (In) or was withdrawn
    // (InBack), of the exit pushed (SetDir) or withdrawn (OutBack), and
    // kDirNone for Cleared and for the first cell of a line.
    virtual void lineChanged(TCELLPOS pos, LineChange change, int dir) {}
    // Start or stop the pulse of ball number `ball`.
    virtual void ballNoti(int ball, bool on) {}
    // The line reached the cell's ball sprite.
    virtual void ballSetOn(TCELLPOS pos) {}
    // The touch marker takes this colour.
    virtual void touchMarkerColor(Color3B color) {}
    // The head of the line, the counters or touchActive changed: refresh the
    // labels, the marker and the head's sprites from the model.
    virtual void showTouchSprite() {}
    // The line reached the last ball with every pass made. The model's last
    // act in that call (see the contract above).
    virtual void gameClear() {}
};
