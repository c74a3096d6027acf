// What the game screen opens over the board: the level-clear popup, the end
// of a time-attack run, the ways to more hints when none are left, and the picture
// shared from the clear popup.
#include <string>

#include "CommonSrc3/_common/PlatformManager.h"
#include "CommonSrc3/_common/SnsManager.h"
#include "CommonSrc3/_common/paths/PathManager.h"
#include "CommonSrc3/_common/util/NumberFormat.h"
#include "CommonSrc3/_common/util/SoundEffectIds.h"
#include "engine/Director.h"
#include "engine/actions/ActionInstants.h"
#include "engine/actions/ActionIntervals.h"
#include "engine/drawing/TextureCache.h"
#include "engine/nodes/Menu.h"
#include "game/GameManager.h"
#include "game/session/PlayRecords.h"
#include "popups/popupAlert.h"
#include "popups/popupLayerClear.h"
#include "popups/popupLayerMoreHint.h"
#include "popups/popupLayerTimeOver.h"
#include "puzzle/view/layerCells.h"
#include "scenes/LocalizedText.h"
#include "scenes/sceneGame.h"

namespace {

constexpr int kDimOpacity = 140;
constexpr const char* kRunResultKey = "You solved %d levels";
constexpr const char* kNeedsNetworkKey = "alert_msg_needs_network";
constexpr const char* kCaptureFile = "capture.png";

}  // namespace

void sceneGame::showAlert(const std::string& text, std::function<void()> onOk) {
    popupAlert* alert = popupAlert::create(text, nullptr, kDimOpacity);
    if (alert != nullptr) {
        alert->addBtn(popupAlert::BTN_OK, std::move(onOk));
    }
}

void sceneGame::gameClear(int kind, std::string text) {
    showTitle();
    if (isTimeAttack()) {
        nextGame();
        return;
    }
    if (isDaily()) {
        recordDailyClear();
        return;
    }
    if (hudMenu != nullptr) {
        hudMenu->setEnabled(false);
    }
    if (boardLayer != nullptr) {
        boardLayer->setInputBlocked(true);
    }
    clearKind = kind;
    clearText = std::move(text);
    runAction(qz::Sequence::create(
        {qz::DelayTime::create(kClearPopupDelay), qz::CallFunc::create([this] { realShowPopupClear(); })}));
}

void sceneGame::realShowPopupClear() {
    const qz::Size win = GameManager::getInstance()->getWindowSize();
    const qz::Vec2 at = boardLayer != nullptr
                            ? boardLayer->getPosition()
                            : qz::Vec2(win.width / 2, GameManager::getInstance()->boardCenterY);
    if (popupLayerClear* popup = popupLayerClear::getPopupWithParent(at, clearKind, clearText)) {
        addChild(popup, kPopupZ);
    } else {
        // Without the popup the player must still be able to go on.
        menuEnable(true);
    }
}

void sceneGame::gameTimeOver() {
    GameManager* game = GameManager::getInstance();
    if (hudMenu != nullptr) {
        hudMenu->setEnabled(false);
    }
    if (boardLayer != nullptr) {
        boardLayer->setInputBlocked(true);
    }
    const int solved = game->levelNo;
    const int notRecord = PlayRecords::recordTimeAttackRun(game->gameNo, solved) ? 0 : 1;
    const qz::Size win = game->getWindowSize();
    const qz::Vec2 at =
        boardLayer != nullptr ? boardLayer->getPosition() : qz::Vec2(win.width / 2, game->boardCenterY);
    if (popupLayerTimeOver* popup = popupLayerTimeOver::getPopupWithParent(
            at, notRecord, localizedFill(kRunResultKey, {INT2STR(solved)}))) {
        addChild(popup, kPopupZ);
    } else {
        // Without the popup the run can only end by going back to the menu.
        clickBack(nullptr);
    }
}

void sceneGame::reshowMoreHint() {
    const qz::Size win = GameManager::getInstance()->getWindowSize();
    const qz::Vec2 at = boardLayer != nullptr
                            ? boardLayer->getPosition()
                            : qz::Vec2(win.width / 2, GameManager::getInstance()->boardCenterY);
    popupLayerMoreHint* popup = popupLayerMoreHint::getPopupWithParent(at);
    moreHintPopup = popup;
    if (popup == nullptr) {
        // Without the popup the player must still be able to go on.
        menuEnableTrue();
        return;
    }
    addChild(popup, kPopupZ);
}

void sceneGame::sendBrag(qz::Node* button) {
    playEffect(kEffectClick);
    if (SnsManager::getInstance()->shareNeedsNetwork() &&
        !PlatformManager::getInstance()->isNetworkAvailable()) {
        showAlert(localizedText(kNeedsNetworkKey), nullptr);
        return;
    }
    if (!sharePath.empty()) {
        GameManager::getInstance()->realShare(sharePath, "");
        return;
    }
    if (capturing_) {
        return;  // the picture of the first press is on its way
    }
    capturing_ = true;
    if (button != nullptr) {
        button->setVisible(false);
        button->retain();
    }
    retain();
    const std::string file = PathManager::getInstance()->getDocumentPath() + kCaptureFile;
    qz::Director* director = qz::Director::getInstance();
    // A picture of an earlier capture must not be shown from the cache.
    if (director->getTextureCache() != nullptr) {
        director->getTextureCache()->removeTextureForKey(file);
    }
    director->captureScreen(
        [this, button](bool done, const std::string& path) {
            capturing_ = false;
            if (button != nullptr) {
                button->setVisible(true);
                button->release();
            }
            if (done && !path.empty()) {
                sharePath = path;
                GameManager::getInstance()->realShare(path, "");
            }
            release();
        },
        file);
}
