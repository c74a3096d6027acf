// The screen on which a level is played, in regular play, time attack and
// the daily puzzle:
// the heads-up display around the board (back, title, board size, the
// solved/perfect mark, hints, previous / refresh / next), the board layer of
// the current level, the moves between levels, and the popups over the board
// (level clear, time over, no hints left).
//
// The play state (mode, pack, page, level, board size, lock limit) lives in
// GameManager; this screen reads and moves it. One game scene lives at a time
// and is reachable through sceneGame::_this, which the popups use and which
// is empty while no game scene exists.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "game/session/PlayRecords.h"
#include "popups/popupBaseLayer.h"
#include "puzzle/view/layerCellsDelegate.h"
#include "scenes/RescaleBaseLayer.h"

namespace qz {
class Label;
class Menu;
class MenuItemSprite;
class Node;
class Ref;
class Scene;
class Sprite;
}  // namespace qz

class layerCells;
class _basePopupLayer;

class sceneGame : public RescaleBaseLayer, public layerCellsDelegate, public popupMenuOwner {
  public:
    static constexpr int kHudZ = 100;
    static constexpr int kBoardZ = 100;
    static constexpr int kPopupZ = 1000;
    static constexpr int kMaxHintsPerBoard = 3;
    static constexpr float kFadeSeconds = 0.3f;
    static constexpr float kClearPopupDelay = 0.01f;
    static constexpr std::uint8_t kDimmedOpacity = 64;
    static constexpr std::uint8_t kMarkOpacity = 200;

    // The live game scene, or null.
    static sceneGame* _this;

    // An engine scene holding a new game scene for the play state of
    // GameManager; null when it cannot be built.
    static qz::Scene* createScene();
    static sceneGame* create();
    bool init() override;
    ~sceneGame() override;

    // (Re)builds the board for the current pack, page and level.
    void currentGame();
    // Title, board size, mark and hint count.
    void showTitle();
    // Enables or dims previous and next.
    void setPrevNextBtn();
    // The buttons on or off together, the board's input the opposite; on
    // also refreshes the title. Popups hand the screen back with it.
    void menuEnable(bool on) override;
    // The buttons on and the board open, without refreshing the title.
    void menuEnableTrue();
    // The next level (regular play) or the next board of the run.
    void nextGame();
    // layerCellsDelegate: the board stored its result.
    void gameClear(int kind, std::string text) override;
    void realShowPopupClear();
    // layerCellsDelegate: the run's clock and reserve are used up.
    void gameTimeOver() override;
    // Opens the more-hints popup at the board, with the screen held until it
    // closes.
    void reshowMoreHint();
    // Shares a picture of the screen; `button` is hidden while it is taken.
    void sendBrag(qz::Node* button);

    void clickBack(qz::Ref* sender);
    void clickHint(qz::Ref* sender);
    void clickPrev(qz::Ref* sender);
    void clickNext(qz::Ref* sender);
    void clickRefresh(qz::Ref* sender);
    // "Why?": the next deduction from the line as drawn, or that it cannot
    // be finished, said under the board with its cells lit. Free of hints,
    // and not offered in time attack.
    void clickWhy(qz::Ref* sender);
    // layerCellsDelegate: the line changed, so the answer is put away.
    void whyCleared() override;
    // Undo and redo of the line; the board's step sounds are their feedback.
    void clickUndo(qz::Ref* sender);
    void clickRedo(qz::Ref* sender);
    // layerCellsDelegate: undo and redo are dimmed while there is nothing to
    // undo or redo.
    void lineHistoryChanged() override;
    // The back key acts as the back button while the buttons are enabled.
    void onAndroidBackPress() override;
    // H presses the hint button, R the refresh button, Y the "Why?" button,
    // the undo and redo keys theirs, each as a finger would: only while no
    // popup is open and the buttons are on.
    void onKeyPressed(qz::KeyCode key, qz::Event* event) override;

    // Lays the running screen out again for the window's orientation after a
    // turn, keeping the board, its line and clocks as they are.
    void relayout();

    // The board of the current level, or null.
    layerCells* getBoardLayer() const { return boardLayer; }

    // State, for the popups and for tests.
    int getHintsUsed() const { return hintsUsed; }
    // How often "Why?" was asked on the current level (from its start).
    int getWhyUses() const { return whyUses_; }
    qz::MenuItemSprite* getWhyItem() const { return whyItem_; }
    // The answer's sentence under the board; empty while none is shown.
    qz::Label* getWhyLabel() const { return whyLabel_; }
    int getClearKind() const { return clearKind; }
    const std::string& getClearText() const { return clearText; }
    const std::string& getSharePath() const { return sharePath; }
    const PlayRecords::LevelRecord& getBestRecord() const { return bestRecord; }
    qz::Menu* getHudMenu() const { return hudMenu; }
    // The hint, previous, refresh and next buttons along the bottom.
    float bottomButtonsTop() const override;
    qz::Label* getTitleLabel() const { return titleLabel; }
    qz::Label* getSizeLabel() const { return sizeLabel; }
    qz::Label* getHintLabel() const { return hintLabel; }
    qz::Sprite* getMarkSprite() const { return markSprite; }
    // Which frame the mark shows: "mark_star", "mark_check" or "" (hidden).
    const std::string& getMarkFrame() const { return markFrame_; }
    qz::MenuItemSprite* getHintItem() const { return hintItem; }
    qz::MenuItemSprite* getPrevItem() const { return prevItem; }
    qz::MenuItemSprite* getNextItem() const { return nextItem; }
    qz::MenuItemSprite* getRefreshItem() const { return refreshItem_; }
    qz::MenuItemSprite* getUndoItem() const { return undoItem_; }
    qz::MenuItemSprite* getRedoItem() const { return redoItem_; }
    qz::MenuItemSprite* getBackItem() const { return backItem_; }

  private:
    bool isTimeAttack() const;
    bool isDaily() const;
    // Records the daily level's clear in the daily store and returns to the
    // daily screen, which shows it.
    void recordDailyClear();
    // Presses a button of the bottom row from the keyboard; false when a
    // finger could not press it now.
    bool pressHudButton(qz::MenuItemSprite* item);
    void buildHud();
    // Puts the buttons and labels where the window's orientation wants them:
    // along the top and bottom edges upright, in a column right of the board
    // in a landscape window.
    void placeHud();
    void placeHudBeside();
    float topRowScale() const;
    // The "Why?" button and its sentence, in the room between the board and
    // the bottom row, at the right above the hint button.
    void buildWhy();
    void placeWhy();
    // The sentence's width, and the room it is kept in (the screen's y).
    float whyTextWidth() const;
    float whyRoomTop() const;
    float whyRoomBottom() const;
    // Records the page for the pack and sets the board size of that page;
    // true when the size changed.
    bool enterPage(int page);
    void playEffect(int id);
    void showAlert(const std::string& text, std::function<void()> onOk);

    qz::Menu* hudMenu = nullptr;
    qz::Label* titleLabel = nullptr;
    qz::Label* sizeLabel = nullptr;
    qz::Sprite* markSprite = nullptr;
    qz::Label* hintLabel = nullptr;
    qz::MenuItemSprite* hintItem = nullptr;
    qz::MenuItemSprite* prevItem = nullptr;
    qz::MenuItemSprite* nextItem = nullptr;
    qz::MenuItemSprite* refreshItem_ = nullptr;
    qz::MenuItemSprite* undoItem_ = nullptr;
    qz::MenuItemSprite* redoItem_ = nullptr;
    qz::MenuItemSprite* backItem_ = nullptr;
    qz::Menu* backMenu_ = nullptr;
    PlayRecords::LevelRecord bestRecord;
    int hintsUsed = 0;
    layerCells* boardLayer = nullptr;
    // The last more-hints popup opened; it may have closed since, so it is
    // only ever compared, never followed.
    _basePopupLayer* moreHintPopup = nullptr;
    int clearKind = 0;
    std::string clearText;
    std::string sharePath;
    std::string markFrame_;
    bool capturing_ = false;
    qz::MenuItemSprite* whyItem_ = nullptr;
    qz::Label* whyLabel_ = nullptr;
    int whyUses_ = 0;
};
