// The board layer at play: touches turned into cells for the model, the
// model's reports carried out (sprites, sounds, labels), and the end of a
// solved level stored and reported.
#include "CommonSrc3/_common/SoundManager.h"
#include "CommonSrc3/_common/util/BoundedFormat.h"
#include "data/LineInProgress.h"
#include "data/newUserDatabaseManager.h"
#include "engine/platform/FileUtils.h"
#include "game/GameManager.h"
#include "game/catalog/GameInfo.h"
#include "puzzle/view/layerCells.h"

namespace {

constexpr int kMissVibrationMs = 120;

}  // namespace

qz::Vec2 layerCells::scenePoint(const qz::Touch* touch) const {
    const qz::Vec2 world = touch->getLocation();
    return getParent() != nullptr ? getParent()->convertToNodeSpace(world) : world;
}

void layerCells::moveMarkerToFinger(const qz::Touch* touch) {
    const GameManager* game = GameManager::getInstance();
    const qz::Vec2 p = scenePoint(touch);
    sprites_.moveMarkerTo({p.x - game->getWindowSize().width / 2, p.y - game->boardCenterY});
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
    if (!isTimeAttack()) {
        // The level is done: its half-drawn line goes with it.
        const PlayState play = playState();
        line_in_progress::save(qz::FileUtils::getInstance()->getWritablePath(), play.pack, play.page,
                               play.level, {});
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

void layerCells::storeResult() {
    GameManager* game = GameManager::getInstance();
    const int pos = game->pageNo * kLevelsPerPage + game->levelNo;
    // The next level of a must-solve pack opens.
    if (pos == game->lockLimit) {
        game->lockLimit += 1;
    }
    const int moves = model_.moveCount();
    const int total = model_.totalPasses();
    bool store = false;
    if (bestMoves == 0 || moves < bestMoves) {
        bestMoves = moves;
        store = true;
    }
    if (bestTime == 0.0 || elapsedTime < bestTime) {
        // Stored times stay within (0, 1 hour).
        double t = elapsedTime;
        if (t >= 3600.0) {
            t = kMaxStoredTime;
        } else if (t <= 0.0) {
            t = kMinStoredTime;
        }
        elapsedTime = t;
        bestTime = t;
        store = true;
    }
    if (store) {
        const int perfect = model_.isPerfect() ? 1 : 0;
        // The last level of a pack congratulates instead and earns no star.
        const bool starDue = clearKind() != 2;
        if (newUserDatabaseManager::sharedManager()->updateBestMoveAndDurWithGameNo(
                game->gameNo, game->pageNo, game->levelNo, bestMoves, bestTime, perfect, starDue)) {
            game->newPerfect = true;
        }
    }
    if (pos >= 0 && pos < kLevelTypeSize) {
        if (bestMoves >= total) {
            levelType[pos] = 1;
        } else if (bestMoves >= 1) {
            levelType[pos] = 2;
        }
    }
}

int layerCells::clearKind() const {
    const GameManager* game = GameManager::getInstance();
    const int pos = game->pageNo * kLevelsPerPage + game->levelNo;
    const bool knownPack = game->gameNo >= 0 && game->gameNo < kPackCount;
    if (!isTimeAttack() && knownPack && pos == gGameInfo[game->gameNo].pageCount * kLevelsPerPage - 1) {
        return 2;
    }
    return model_.isPerfect() ? 0 : 1;
}
