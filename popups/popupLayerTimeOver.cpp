/*
 * Shows how a time-attack run ended and leads out of it. Set-up plays the sound, fills in the
 * labels, adds the two buttons and, once all that is built, sends the run's count to the
 * leaderboard of its board size. Both buttons first close the popup through closeSoon() and then
 * change scenes: a new run fades into a fresh game scene, while quitting is passed on to the
 * running game scene. closed_ lets only the first click or back key through.
 */
#include "popups/popupLayerTimeOver.h"

#include "CommonSrc3/_common/SoundManager.h"
#include "CommonSrc3/_common/util/NumberFormat.h"
#include "CommonSrc3/_common/util/SoundEffectIds.h"
#include "engine/Director.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItem.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Transition.h"
#include "engine/text/Label.h"
#include "game/GameManager.h"
#include "game/session/PlayRecords.h"
#include "scenes/ButtonBuilders.h"
#include "scenes/LocalizedText.h"
#include "scenes/sceneGame.h"
#include "scenes/sceneTimeAttackMenu.h"

namespace {

constexpr int kMinBoardSize = 4;
constexpr float kCentreX = basePopupUIScene::kPanelWidth / 2;
constexpr qz::Color3B kAgainColor{40, 197, 121};
constexpr qz::Color3B kQuitColor{197, 170, 40};

void playEffect(int id) {
    SoundManager::getInstance()->playEffect(SoundManager::EFF_NORMAL, id, false, 1.0f);
}

}  // namespace

popupLayerTimeOver* popupLayerTimeOver::getPopupWithParent(qz::Vec2 boardPosition, int notRecord,
                                                           std::string text) {
    auto* popup = new popupLayerTimeOver();
    if (!popup->initWithParent(boardPosition, notRecord, std::move(text))) {
        delete popup;
        return nullptr;
    }
    popup->autorelease();
    return popup;
}

bool popupLayerTimeOver::initWithParent(qz::Vec2 boardPosition, int notRecord, std::string text) {
    playEffect(kEffectClear);
    hasCloseButton = false;
    panelSize.height = kHeight;
    if (!popupBaseLayer::initWithParent(boardPosition)) {
        return false;
    }
    GameManager* game = GameManager::getInstance();
    // Anything below 1 counts as a record; the stored best is looked up only for a run that missed
    // it.
    if (notRecord < 1) {
        titleLabel->setString(localizedText("New Record!"));
    } else {
        titleLabel->setString(localizedText("Timeover!"));
        const int best = PlayRecords::timeAttackBest(game->gameNo);
        line2Label->setString(localizedFill("(Best : %d)", {INT2STR(best)}));
    }
    line1Label->setString(text);
    buildButtons();

    // Sizes map to table places from 4 up: a 6x6 board gives 6 - 4 = 2. A size outside the table
    // sends nothing, which also keeps the index in range.
    const int rank = game->cellCount - kMinBoardSize;
    if (rank >= 0 && rank < kTimeAttackRankCount) {
        game->sendScore(gTimeAttackRankId[rank], game->levelNo);
    }
    return true;
}

void popupLayerTimeOver::buildButtons() {
    againItem_ = makeMenuWithString2(
        localizedText("Play again").c_str(), kAgainColor, [this](qz::Ref* sender) { clickAgain(sender); },
        false, 0);
    quitItem_ = makeMenuWithString2(
        localizedText("Quit").c_str(), kQuitColor, [this](qz::Ref* sender) { clickBack(sender); }, false, 0);
    qz::Menu* menu = qz::Menu::create();
    menu->setAnchorPoint({0.5f, 0.5f});
    menu->setPosition(0, 0);
    panel->addChild(menu, kMenuZ);
    if (againItem_ != nullptr) {
        // Enter goes round again: the natural next step after a run.
        againItem_->setKeyDefault(true);
        againItem_->setPosition(kCentreX, 180);
        menu->addChild(againItem_);
    }
    if (quitItem_ != nullptr) {
        quitItem_->setPosition(kCentreX, 80);
        menu->addChild(quitItem_);
    }
}

void popupLayerTimeOver::closeSoon() {
    if (closed_) {
        return;
    }
    // Raised before onClose(), so that a click arriving during the closing is ignored.
    closed_ = true;
    retain();
    autorelease();
    onClose();
}

void popupLayerTimeOver::clickAgain(qz::Ref* sender) {
    if (closed_) {
        return;
    }
    playEffect(kEffectClick);
    // Closing first is possible because the popup outlives this call; the steps below use no
    // member of it.
    closeSoon();
    GameManager* game = GameManager::getInstance();
    // The run is prepared before the scene is created, so that no new scene is built for a run
    // that cannot start.
    if (!sceneTimeAttackMenu::prepareRun(game->gameNo)) {
        // No such run to play again: out to the menu rather than stuck.
        if (sceneGame::_this != nullptr) {
            sceneGame::_this->clickBack(nullptr);
        }
        return;
    }
    if (qz::Scene* scene = sceneGame::createScene()) {
        qz::Director::getInstance()->replaceScene(
            qz::TransitionFade::create(sceneTimeAttackMenu::kFadeSeconds, scene));
    }
}

void popupLayerTimeOver::clickBack(qz::Ref* sender) {
    if (closed_) {
        return;
    }
    playEffect(kEffectClick);
    closeSoon();
    if (sceneGame::_this != nullptr) {
        sceneGame::_this->clickBack(nullptr);
    }
}

void popupLayerTimeOver::onAndroidBackPress() {
    // Shares the closed_ check, so a back key after a click does nothing.
    clickBack(nullptr);
}
