// The board as a node of the scene: the grid, the cell sprites, the touch
// marker and the three labels; the stopwatch in regular play and the board
// clock and reserve in time attack; touches turned into the model's rules;
// and the end of a level (solved or time over) stored and reported to the
// game scene through layerCellsDelegate.
//
// The layer sits at (W / 2, boardCenterY) of the game scene; its own origin
// is that point. The rules live in BoardModel; the layer only converts
// touches into cells and shows what the model reports.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/nodes/Layer.h"
#include "engine/text/Label.h"
#include "game/session/ClearOutcome.h"
#include "puzzle/BoardListener.h"
#include "puzzle/BoardModel.h"
#include "puzzle/PlayState.h"
#include "puzzle/view/BoardSprites.h"
#include "puzzle/view/layerCellsDelegate.h"

class layerCells : public qz::Layer, public BoardListener {
  public:
    static constexpr int kGridZ = 5;
    static constexpr int kLabelZ = 10;
    static constexpr float kEntranceSeconds = 0.4f;

    // A board for the play state of the game manager, with the level's
    // stored result. `num` is kept but never read.
    static layerCells* getWithNum(int num, const ClearBest& best);
    bool initWithNum(int num, const ClearBest& best);

    void setDelegate(layerCellsDelegate* delegate) { scene = delegate; }
    // Where the board's effects go; empty means the sound manager.
    using EffectPlayer = std::function<void(int id, float delay, EffectPlay how)>;
    void setEffectPlayer(EffectPlayer player) { effectPlayer_ = std::move(player); }

    // The play time counted on this board is written when it leaves the stage.
    void onExit() override;
    // Opens the board for play at the end of its entrance.
    void realStart();
    void tick(float dt);
    void showTime();
    void showLabelValue();
    // The labels above the board share one row of `width`: `left` from its
    // left end, `right` from its right end, `centre` (may be null) in the
    // middle. When their texts do not fit with a gap between them, all three
    // shrink by one factor, so that none runs into another in any language.
    static void fitLabelRow(qz::Label* left, qz::Label* centre, qz::Label* right, float width);
    void timeOver();
    // Puts the labels where the window's orientation wants them: in a row
    // just above the grid upright, one under another in the column right of
    // the board in a landscape window. Again after a turn.
    void placeLabels();
    // A landscape window's column of labels and buttons starts here, right
    // of the board's square (the screen's coordinates).
    static constexpr float kBoardColumnLeft = 648.0f;
    // Clears the line.
    void refresh() {
        model_.refresh();
        keepLine();
    }
    // Time attack's fresh board of the same size on this layer; the clock
    // and the reserve go on.
    void refresh2();
    void showHint(bool take) {
        model_.showHint(take);
        keepLine();
    }
    // Regular play: the line as it stands is kept with the level
    // (data/LineInProgress), or forgotten when the board is empty; drawn
    // again when the level opens.
    void keepLine();
    bool keepsLine() const;
    void restoreKeptLine();
    // "Why?": lights `cells` over the grid and under the line until the line
    // next changes; the delegate is then told (whyCleared).
    void showWhyCells(const std::vector<TCELLPOS>& cells, qz::Color3B color);
    void clearWhyCells();
    const std::vector<TCELLPOS>& whyCells() const { return whyCells_; }
    // Undo and redo of the line, as their buttons and keys ask: never while a
    // finger draws or once the board is finished. False when nothing changed.
    bool undo();
    bool redo();
    int getSolveArrCnt() const { return model_.getSolveArrCnt(); }
    void playEffectDelay_SoundFail();

    // Set by the game scene while a popup is open: touches are ignored and
    // the clock stands still.
    void setInputBlocked(bool blocked) { model_.setInputBlocked(blocked); }
    bool isInputBlocked() const { return model_.inputBlocked(); }

    // Touches: the first finger draws.
    bool onTouchBegan(qz::Touch* touch, qz::Event* event) override;
    void onTouchMoved(qz::Touch* touch, qz::Event* event) override;
    void onTouchEnded(qz::Touch* touch, qz::Event* event) override;
    void onTouchCancelled(qz::Touch* touch, qz::Event* event) override;

    // BoardListener: the model's reports.
    void contentChanged() override;
    void playEffect(int id, float delay, EffectPlay how) override;
    void playConnectWithPitch(int k) override;
    void lineMoveColor(TCELLPOS pos, Color3B color) override { sprites_.lineMoveColor(pos, color); }
    void lineChangeColor(TCELLPOS pos, Color3B color) override { sprites_.lineChangeColor(pos, color); }
    void lineShowErrorNoti(TCELLPOS pos) override { sprites_.lineShowErrorNoti(pos); }
    void lineChanged(TCELLPOS pos, LineChange change, int dir) override {
        sprites_.lineChanged(pos, change, dir);
    }
    void ballNoti(int ball, bool on) override { sprites_.ballNoti(ball, on); }
    void ballSetOn(TCELLPOS pos) override { sprites_.ballSetOn(pos); }
    void touchMarkerColor(Color3B color) override { sprites_.touchMarkerColor(color); }
    // The labels, the marker and the head's sprites.
    void showTouchSprite() override;
    // The level is solved: store the result and report it.
    void gameClear() override;

    // State, for the game scene and for tests.
    const BoardModel& model() const { return model_; }
    BoardModel& model() { return model_; }
    const BoardSprites& sprites() const { return sprites_; }
    double getElapsedTime() const { return elapsedTime; }
    int getBestMoves() const { return bestMoves; }
    double getBestTime() const { return bestTime; }
    bool isStarted() const { return started_; }
    bool isFinished() const { return finished_; }
    qz::Label* getMovesLabel() const { return movesLabel; }
    qz::Label* getClockLabel() const { return clockLabel; }
    qz::Label* getProgressLabel() const { return progressLabel; }
    // Shown instead of a board whose level cannot be read.
    qz::Label* getMessageLabel() const { return messageLabel_; }

    layerCellsDelegate* scene = nullptr;

  private:
    PlayState playState() const;
    bool isTimeAttack() const;
    void addGrid();
    void addLabels();
    void fitLabels();
    // After the content changed or failed to load: the board or the message.
    void showBoardOrMessage();
    // Stops touches and the clock at the end of a board.
    void finish();
    // The clear's rules are ClearOutcome's; these carry them out.
    void storeResult();
    int clearKind() const;
    ClearPlace clearPlace() const;
    // The point of a touch in the game scene's coordinates.
    qz::Vec2 scenePoint(const qz::Touch* touch) const;
    void moveMarkerToFinger(const qz::Touch* touch);
    // The arrow keys (and WASD) draw the line from its head, one cell a key.
    void addKeyboard();
    void onKey(qz::KeyCode key, qz::Event* event);
    // Keeps the layer alive to the end of the frame: the delegate may remove
    // it while one of its own handlers is still on the stack.
    void holdUntilFrameEnd();

    BoardModel model_;
    BoardSprites sprites_;
    EffectPlayer effectPlayer_;

    qz::Label* movesLabel = nullptr;
    qz::Label* clockLabel = nullptr;
    qz::Label* progressLabel = nullptr;
    qz::Label* messageLabel_ = nullptr;

    double elapsedTime = 0.0;
    int bestMoves = 0;
    double bestTime = 0.0;
    bool started_ = false;
    bool finished_ = false;
    int touchId_ = -1;
    qz::EventListenerKeyboard* keyboard_ = nullptr;  // owned by the dispatcher
    // The cells lit by "Why?", their marks (children of this layer) and the
    // line they were lit for.
    std::vector<TCELLPOS> whyCells_;
    std::vector<qz::Node*> whyMarks_;
    std::vector<TCELLPOS> whyPath_;
};
