// The board layer at play: touches turned into cells for the model, the
// model's reports carried out (sprites, sounds, labels), and the end of a
// solved level stored and reported.
#include "CommonSrc3/_common/SoundManager.h"
#include "CommonSrc3/_common/util/BoundedFormat.h"
#include "game/GameManager.h"
#include "game/catalog/GameInfo.h"
#include "game/session/ClearOutcome.h"
#include "game/session/KeptLines.h"
#include "game/session/PlayRecords.h"
#include "puzzle/view/layerCells.h"

namespace {

constexpr int kMissVibrationMs = 120;

}  // namespace

qz::Vec2 layerCells::scenePoint(const qz::Touch* touch) const {
    const qz::Vec2 world = touch->getLocation();
    // Without a parent the world point is used unchanged.
    return getParent() != nullptr ? getParent()->convertToNodeSpace(world) : world;
}

void layerCells::moveMarkerToFinger(const qz::Touch* touch) {
    const GameManager* game = GameManager::getInstance();
    const qz::Vec2 p = scenePoint(touch);
    sprites_.moveMarkerTo({p.x - game->boardCenterX, p.y - game->boardCenterY});
}

bool layerCells::onTouchBegan(qz::Touch* touch, qz::Event* event) {
    // Only the first finger draws; a second one is not the board's.
    if (finished_ || touchId_ != -1) {
        return false;
    }
    const TCELLPOS cell = GameManager::getInstance()->getCellPos(scenePoint(touch));
    // A tap that moved the line may have solved the board.
    if (!model_.onTouchBegan(cell) || finished_) {
        return false;
    }
    touchId_ = touch->getID();
    moveMarkerToFinger(touch);
    return true;
}

void layerCells::onTouchMoved(qz::Touch* touch, qz::Event* event) {
    // touchId_ ties the drag to the finger that began it; moves of other fingers are dropped.
    if (touch->getID() != touchId_ || finished_) {
        return;
    }
    const TCELLPOS cell = GameManager::getInstance()->getCellPos(scenePoint(touch));
    model_.onTouchMoved(cell);
    // A clear in that drag has reported the level; the scene may have taken
    // the board away, and nothing more is drawn on it.
    if (finished_) {
        return;
    }
    // The model may have ended the drag itself during the move; the marker then stays where it is.
    if (model_.touchActive()) {
        moveMarkerToFinger(touch);
    }
}

void layerCells::onTouchEnded(qz::Touch* touch, qz::Event* event) {
    if (touch->getID() != touchId_) {
        return;
    }
    touchId_ = -1;
    if (!finished_) {
        model_.onTouchEnded();
        keepLine();
    }
}

void layerCells::onTouchCancelled(qz::Touch* touch, qz::Event* event) {
    if (touch->getID() != touchId_) {
        return;
    }
    touchId_ = -1;
    if (!finished_) {
        model_.onTouchCancelled();
        keepLine();
    }
}

// An undo or redo changes the line as a lifted finger does: the line kept
// with the level follows.
bool layerCells::undo() {
    if (finished_ || touchId_ != -1 || !model_.undo()) {
        return false;
    }
    keepLine();  // nothing once the redo finished the board
    return true;
}

bool layerCells::redo() {
    if (finished_ || touchId_ != -1 || !model_.redo()) {
        return false;
    }
    keepLine();  // nothing once the redo finished the board
    return true;
}

void layerCells::contentChanged() {
    // The sprites take over the new content first; after that the board or the message is shown.
    sprites_.contentChanged();
    showBoardOrMessage();
}

void layerCells::playEffect(int id, float delay, EffectPlay how) {
    if (effectPlayer_) {
        effectPlayer_(id, delay, how);
        return;
    }
    SoundManager* sound = SoundManager::getInstance();
    // A line finished with cells empty is felt too, where the player has
    // vibration on (the manager keeps the switch; off by default).
    if (id == kEffectFail) {
        sound->playMissVibration(kMissVibrationMs);
    }
    if (how == EffectPlay::Delayed) {
        sound->playEffectWithDelay(SoundManager::EFF_NORMAL, id, delay, false, 1.0f);
    } else {
        sound->playEffect(SoundManager::EFF_NORMAL, id, false, 1.0f);
    }
}

void layerCells::playConnectWithPitch(int k) {
    GameManager::getInstance()->playConnectWithPitch(k);
}

void layerCells::playEffectDelay_SoundFail() {
    playEffect(kEffectFail, 0.0f, EffectPlay::Immediate);
}

void layerCells::showTouchSprite() {
    showLabelValue();
    sprites_.showTouchSprite();
    // A finger carries the marker while it draws; the arrow keys draw with
    // no finger down, and the marker then marks the line's head.
    if (touchId_ == -1 && model_.touchActive() && !model_.path().empty()) {
        sprites_.moveMarkerTo(GameManager::getInstance()->getScreenPos(model_.path().back()));
    }
    if (!whyCells_.empty() && model_.path() != whyPath_) {
        clearWhyCells();
        if (scene != nullptr) {
            scene->whyCleared();
        }
    }
    if (scene != nullptr) {
        scene->lineHistoryChanged();
    }
}

void layerCells::gameClear() {
    GameManager* game = GameManager::getInstance();
    game->newPerfect = false;
    std::string text;
    if (keepsLine()) {
        // The level is done: its half-drawn line goes with it.
        const PlayState play = playState();
        KeptLines::forget(play.pack, play.page, play.level);
    }
    finish();
    if (game->gameMode == kGameModeDaily) {
        // The daily store keeps the result; the screen records it.
        text = FORMAT_STR64("moves:%d time:%.1fs", model_.moveCount(), elapsedTime);
    } else if (!isTimeAttack()) {
        storeResult();
        showLabelValue();  // the best just stored, not the one before
        text = FORMAT_STR64("moves:%d time:%.1fs(best:%.1fs)", model_.moveCount(), elapsedTime, bestTime);
    }
    const int kind = clearKind();
    holdUntilFrameEnd();
    if (scene != nullptr) {
        scene->gameClear(kind, text);  // last: the scene may destroy the board
    }
}

ClearPlace layerCells::clearPlace() const {
    const GameManager* game = GameManager::getInstance();
    const bool knownPack = game->gameNo >= 0 && game->gameNo < kPackCount;
    return {game->pageNo * kLevelsPerPage + game->levelNo, game->lockLimit,
            knownPack ? gGameInfo[game->gameNo].pageCount * kLevelsPerPage : 0, isTimeAttack()};
}

void layerCells::storeResult() {
    GameManager* game = GameManager::getInstance();
    const ClearPlace place = clearPlace();
    const ClearOutcome out =
        clearOutcome({model_.moveCount(), model_.totalPasses(), model_.isPerfect(), elapsedTime},
                     {bestMoves, bestTime}, place);
    game->lockLimit = out.lockLimit;
    bestMoves = out.best.moves;
    bestTime = out.best.time;
    elapsedTime = out.elapsed;
    if (PlayRecords::storeClear(game->gameNo, game->pageNo, game->levelNo, out)) {
        game->newPerfect = true;
    }
    if (out.levelMark) {
        levelType[place.position] = static_cast<signed char>(*out.levelMark);
    }
}

int layerCells::clearKind() const {
    return static_cast<int>(clearKindOf(clearPlace(), model_.isPerfect()));
}
