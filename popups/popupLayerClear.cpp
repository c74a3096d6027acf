/*
 * Greets a solved level, records what it earned and offers the ways on. initWithParent does the
 * work in order: panel size, frame, achievements, texts, buttons, leaderboard score and any owed
 * star. setTexts picks two actions, buildButtons binds them to buttons, and run() passes a tap to
 * the click method, which drives the game through sceneGame::_this. closed_ stops a second way on
 * from being taken after the first. starEarned carries the star's payment over to layerReady,
 * which shows it once the panel has popped in.
 */
#include "popups/popupLayerClear.h"

#include "CommonSrc3/_common/PlatformManager.h"
#include "CommonSrc3/_common/SoundManager.h"
#include "CommonSrc3/_common/_adsManager.h"
#include "CommonSrc3/_common/network/ServiceClient.h"
#include "CommonSrc3/_common/util/SoundEffectIds.h"
#include "engine/Director.h"
#include "engine/actions/ActionInstants.h"
#include "engine/actions/ActionIntervals.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItem.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/Transition.h"
#include "engine/platform/Accessibility.h"
#include "engine/text/Label.h"
#include "game/GameManager.h"
#include "game/catalog/GameInfo.h"
#include "game/session/ClearRewards.h"
#include "game/session/PlayRecords.h"
#include "puzzle/view/spriteStar.h"
#include "scenes/ButtonBuilders.h"
#include "scenes/LocalizedText.h"
#include "scenes/sceneGame.h"
#include "scenes/scenePlayGameMenu.h"

namespace {

constexpr float kCentreX = basePopupUIScene::kPanelWidth / 2;
constexpr float kRowStep = 100.0f;
constexpr float kTextWidth = basePopupUIScene::kPanelWidth - 40.0f;
// Names the timer of resetAdsBtn, so that a pending check can be cancelled by key.
constexpr const char* kAdsPollKey = "popupLayerClear.resetAdsBtn";

constexpr qz::Color3B kNextColor{197, 170, 40};
constexpr qz::Color3B kAgainColor{40, 197, 121};
constexpr qz::Color3B kNextPackColor{90, 197, 40};
constexpr qz::Color3B kShareColor{127, 164, 212};
constexpr qz::Color3B kVideoColor{197, 40, 97};

void playEffect(int id) {
    SoundManager::getInstance()->playEffect(SoundManager::EFF_NORMAL, id, false, 1.0f);
}

qz::Color3B colorOf(popupLayerClear::Action action) {
    switch (action) {
        case popupLayerClear::Action::Next:
            return kNextColor;
        case popupLayerClear::Action::NextPack:
            return kNextPackColor;
        // Again takes this colour, and so would None.
        default:
            return kAgainColor;
    }
}

}  // namespace

// The popup comes back autoreleased and without a parent: the caller has to add it to a node to
// show and keep it. One that fails to init has not been autoreleased yet, so it is deleted
// directly.
popupLayerClear* popupLayerClear::getPopupWithParent(qz::Vec2 boardPosition, int kind, std::string text) {
    auto* popup = new popupLayerClear();
    if (!popup->initWithParent(boardPosition, kind, std::move(text))) {
        delete popup;
        return nullptr;
    }
    popup->autorelease();
    return popup;
}

// Needs both the service's switch and a video that can be shown now. The answer may change while
// the popup is open, so it is asked again at each use and not stored.
bool popupLayerClear::rewardedVideoEnabled() {
    return ServiceClient::getInstance()->appValues().rewardVideoOn &&
           _adsManager::sharedManager()->isAvaivableShowVideo(0);
}

// A kind of 2 or more means the end of a pack, 0 a perfect clear, and other values a plain clear.
// The text fills the second line for the last two.
bool popupLayerClear::initWithParent(qz::Vec2 boardPosition, int kind, std::string text) {
    playEffect(kEffectClear);
    hasCloseButton = false;
    panelSize.height = kHeight;
    const bool withVideo = rewardedVideoEnabled();
    // The extra row has to be counted before the base init, which builds the panel from panelSize.
    if (withVideo) {
        panelSize.height += kVideoRow;
    }
    if (!popupBaseLayer::initWithParent(boardPosition)) {
        return false;
    }
    sendAchievement();
    // Must come before buildButtons, which reads the captions and actions chosen here.
    setTexts(kind, text);
    buildButtons();

    GameManager* game = GameManager::getInstance();
    // A null id means there is no leaderboard to report to for this pack.
    if (const char* board = packLeaderboardId(game->gameNo)) {
        const double seconds = PlayRecords::packScoreTime(game->gameNo);
        game->sendScore(board, leaderboardScore(seconds));
    }
    game->reviewRequest();
    // A cleared level is progress worth keeping: a browser may otherwise
    // clear the storage of a site not visited for a while.
    PlatformManager::getInstance()->keepPlayerData();

    starEarned = false;
    if (starEarnedOnClear(static_cast<ClearKind>(kind), game->newPerfect)) {
        // Used up here, so that the flag does not count again for a later clear.
        game->newPerfect = false;
        // The stored record owes the star; paying it marks the record, so
        // that a star lost to a kill here is paid at the next start.
        starEarned = PlayRecords::giveOwedStar(game->gameNo, game->pageNo, game->levelNo);
    }
    return true;
}

void popupLayerClear::setTexts(int kind, const std::string& text) {
    const GameManager* game = GameManager::getInstance();
    // Guards the lookups in gGameInfo; outside the range the pack's name is left empty and the
    // check for a next board size is skipped.
    const bool knownPack = game->gameNo >= 0 && game->gameNo < kPackCount;
    std::string title;
    std::string line1;
    std::string line2;
    if (kind >= 2) {
        title = localizedText("Congratulations!");
        line1 = localizedText("You've reached the end of");
        line2 =
            localizedFill("the '%s Pack'.", {knownPack ? localizedText(gGameInfo[game->gameNo].name) : ""});
        firstText_ = localizedText("Play again");
        firstAction_ = Action::Again;
        secondText_ = localizedText("Select next pack");
        secondAction_ = Action::NextPack;
    } else {
        title = localizedText(kind == 0 ? "Perfect!" : "Level complete!");
        line1 = localizedText("You completed the level.");
        line2 = text;
        firstText_ = localizedText("Next Level");
        firstAction_ = Action::Next;
        secondText_ = localizedText("Play again");
        secondAction_ = Action::Again;
    }

    // The last level of a page of a pack whose pages are successive board
    // sizes: the way on is the next size. A next page of the same size (a
    // pack may hold two pages of one size) is simply the next level.
    if (knownPack) {
        const GameInfoEntry& info = gGameInfo[game->gameNo];
        const int n = game->cellCount;
        // Levels and pages count from 0. In a pack of four pages, pages 0 to 2 can qualify; page 3
        // has no successor, and the test keeps pageNo + 1 within the pack.
        const bool lastOfPage = game->levelNo == kLevelsPerPage - 1 && game->pageNo < info.pageCount - 1;
        // 0 stands for no next size and fails the nextSize > 0 test below.
        const int nextSize = lastOfPage ? getPageBoardSize(game->gameNo, game->pageNo + 1) : 0;
        if (lastOfPage && !info.continuous && info.cycle < 0 && nextSize > 0 && nextSize != n) {
            // Replaces whichever texts were chosen above. Going from size 5 to 6, the second line
            // is filled as "5x5 boards." and the first button as "Play 6x6".
            const std::string size = std::to_string(n);
            const std::string next = std::to_string(nextSize);
            title = localizedText("Congratulations!");
            line1 = localizedText("You've reached the end of");
            line2 = localizedFill("%dx%d boards.", {size, size});
            firstText_ = localizedFill("Play %dx%d", {next, next});
            firstAction_ = Action::Next;
            secondText_ = localizedText("Play again");
            secondAction_ = Action::Again;
        }
    }
    // Long translations shrink to stay inside the panel.
    const struct {
        qz::Label* label;
        const std::string& text;
    } lines[] = {{titleLabel, title}, {line1Label, line1}, {line2Label, line2}};
    for (const auto& line : lines) {
        line.label->setString(line.text);
        const float width = line.label->getContentSize().width;
        line.label->setScale(width > kTextWidth ? kTextWidth / width : 1.0f);
    }
}

// Makes the buttons from what setTexts chose and stacks them downwards from 220 below the panel's
// top. Each factory result may be null; that button is then left out, while the others keep their
// places.
void popupLayerClear::buildButtons() {
    const float h = panelSize.height;
    firstItem_ = makeMenuWithString2(
        firstText_.c_str(), colorOf(firstAction_), [this](qz::Ref*) { run(firstAction_); }, false, 0);
    secondItem_ = makeMenuWithString2(
        secondText_.c_str(), colorOf(secondAction_), [this](qz::Ref*) { run(secondAction_); }, false, 0);
    shareItem_ = makeMenuWithString2(
        localizedText("Share").c_str(), kShareColor, [this](qz::Ref* sender) { clickBrag(sender); }, false,
        0);
    if (firstItem_ != nullptr && firstAction_ != Action::None) {
        // Enter moves on: the next level, size or pack, whichever is first.
        firstItem_->setKeyDefault(true);
    }
    if (shareItem_ != nullptr) {
        // The icon goes on both looks of the button.
        for (qz::Node* look : {shareItem_->getNormalImage(), shareItem_->getSelectedImage()}) {
            if (qz::Sprite* icon = _makeSp(look, "icon_sns", 44, 45, 1)) {
                icon->setScale(0.9f);
            }
        }
    }

    qz::Menu* menu = qz::Menu::create();
    menu->setAnchorPoint({0.5f, 0.5f});
    menu->setPosition(0, 0);
    panel->addChild(menu, kMenuZ);

    // With a panel 600 high and no video the rows are at y 380, 280 and 180. A video button takes
    // the first place and moves the other three down by 100.
    float y = h - 220.0f;
    if (rewardedVideoEnabled()) {
        videoItem = makeMenuWithString2(
            localizedText("+1 hint").c_str(), kVideoColor, [this](qz::Ref* sender) { clickAdsVideo(sender); },
            true, 0);
        if (videoItem != nullptr) {
            videoItem->setPosition(kCentreX, y);
            // Lets the fading in resetAdsBtn reach the button's children too, so the caption and
            // icon dim with it.
            videoItem->setCascadeOpacityEnabled(true);
            const qz::Size size = videoItem->getContentSize();
            for (qz::Node* look : {videoItem->getNormalImage(), videoItem->getSelectedImage()}) {
                // The point is 60 left of the button's middle. The anchor on the icon's right edge
                // makes it grow leftwards from there, away from the caption.
                if (qz::Sprite* icon = _makeSp(look, "icon_video", static_cast<int>(size.width / 2 - 60),
                                               static_cast<int>(size.height / 2), 1)) {
                    icon->setAnchorPoint({1.0f, 0.5f});
                    icon->setScale(1.3f);
                }
            }
            menu->addChild(videoItem);
            // Sets the button's first state and starts the polling if no video is ready.
            resetAdsBtn(0);
        }
        // Stepped even when the button could not be made, so the row stays empty rather than being
        // filled by the next one.
        y -= kRowStep;
    }
    const struct {
        qz::MenuItemSprite* item;
        float y;
    } rows[] = {{firstItem_, y}, {secondItem_, y - kRowStep}, {shareItem_, y - 2 * kRowStep}};
    for (const auto& row : rows) {
        if (row.item != nullptr) {
            row.item->setPosition(kCentreX, row.y);
            menu->addChild(row.item);
        }
    }
}

// The click methods get a null sender, which they do not look at.
void popupLayerClear::run(Action action) {
    switch (action) {
        case Action::Next:
            clickNext(nullptr);
            break;
        case Action::Again:
            clickAgain(nullptr);
            break;
        case Action::NextPack:
            clickNextPack(nullptr);
            break;
        case Action::None:
            break;
    }
}

void popupLayerClear::closeSoon() {
    if (closed_) {
        return;
    }
    closed_ = true;
    // The call comes from a button inside this popup. The retain, paired with autorelease, keeps
    // the popup alive until the pool is next drained, after the tap's handler has returned.
    retain();
    autorelease();
    onClose();
}

void popupLayerClear::clickNext(qz::Ref* sender) {
    // Without a game scene there is nothing to advance, and after closing a second tap must not
    // skip another level.
    if (sceneGame::_this == nullptr || closed_) {
        return;
    }
    sceneGame::_this->nextGame();
    closeSoon();
}

void popupLayerClear::clickAgain(qz::Ref* sender) {
    if (sceneGame::_this == nullptr || closed_) {
        return;
    }
    // The game is told first and the popup closes after it; the early return above leaves the
    // popup open when no game scene exists.
    sceneGame::_this->currentGame();
    closeSoon();
}

void popupLayerClear::clickNextPack(qz::Ref* sender) {
    // Sounds before the checks, so a tap that is then ignored still clicks.
    playEffect(kEffectClick);
    if (sceneGame::_this == nullptr || closed_) {
        return;
    }
    // Leaving the game screen for the pack list; the popup goes with it.
    // Closed first, so that the fade shows no live buttons.
    qz::Scene* packs = scenePlayGameMenu::createScene();
    // Nothing has been changed up to here, so if the scene cannot be made the popup stays usable.
    if (packs == nullptr) {
        return;
    }
    sceneGame::_this->menuEnable(false);
    // onClose is not called on this path. The flag alone makes the ways on ignore taps while the
    // fade runs.
    closed_ = true;
    qz::Director::getInstance()->replaceScene(qz::TransitionFade::create(sceneGame::kFadeSeconds, packs));
}

void popupLayerClear::clickBrag(qz::Ref* sender) {
    playEffect(kEffectClick);
    if (sceneGame::_this != nullptr) {
        // Hidden while the screen is captured, so the picture shows the board.
        sceneGame::_this->sendBrag(this);
    }
}

void popupLayerClear::clickAdsVideo(qz::Ref* sender) {
    // Asked again at the tap, because the video may have gone since the button was last enabled.
    if (!rewardedVideoEnabled()) {
        return;
    }
    // The reward may come after this popup has closed: the hint is the
    // player's either way, the popup is touched only while it is open.
    _adsManager::sharedManager()->showVideoAds([self = this] {
        for (_basePopupLayer* popup : _basePopupLayer::_queuePopupLayer) {
            if (popup == self) {
                self->onVideoRewarded();
                return;
            }
        }
        GameManager::getInstance()->addHintCnt(1);
        if (sceneGame::_this != nullptr) {
            sceneGame::_this->showTitle();
        }
    });
}

void popupLayerClear::onVideoRewarded() {
    GameManager::getInstance()->addHintCnt(1);
    if (sceneGame::_this != nullptr) {
        sceneGame::_this->showTitle();
    }
    // The video just watched may have been the last one ready, so the button's state is worked out
    // anew.
    resetAdsBtn(0);
}

// Enables the button when a video can be shown; otherwise dims it and looks again in a second.
// Each check books the next one, so the polling ends by itself once a video is ready. The elapsed
// time passed in is not used.
void popupLayerClear::resetAdsBtn(float dt) {
    // A direct call may come while a check is pending; cancelling that one keeps a single timer
    // running.
    unschedule(kAdsPollKey);
    if (videoItem == nullptr) {
        return;
    }
    if (rewardedVideoEnabled()) {
        videoItem->setEnabled(true);
        videoItem->setOpacity(255);
        return;
    }
    videoItem->setEnabled(false);
    videoItem->setOpacity(64);
    scheduleOnce([this](float t) { resetAdsBtn(t); }, 1.0f, kAdsPollKey);
}

void popupLayerClear::sendAchievement() {
    const PlayRecords::ClearTotals totals = PlayRecords::clearTotals();
    GameManager* game = GameManager::getInstance();
    // Progress goes out as a current value against a goal, worked out from the recorded totals, so
    // nothing has to be counted in the popup.
    for (const AchievementProgress& a : clearAchievements(totals.clears, totals.perfects)) {
        game->sendAcm(a.id, a.current, a.goal);
    }
}

void popupLayerClear::layerReady() {
    // Set in initWithParent, which has finished well before the pop-in ends.
    if (!starEarned) {
        return;
    }
    spriteStar* star = spriteStar::get2();
    // The star was already paid during init, so without a picture only the show is lost.
    if (star == nullptr) {
        return;
    }
    const float h = panelSize.height;
    star->setPosition(kCentreX, h);
    panel->addChild(star, kStarZ);
    flyingStar_ = star;
    if (qz::Accessibility::getInstance()->reducedMotion()) {
        // No flight: the star stands where it lands, and sounds at once.
        star->setPosition(kCentreX, h - 60.0f);
        playEffect(kEffectStar);
        return;
    }
    // In the panel's coordinates the star drops 60 from the top edge in 0.18 seconds, sounds,
    // rests for 0.15 and then rises 360 in one second, ending 300 above the panel.
    star->runAction(qz::Sequence::create({qz::MoveTo::create(0.18f, {kCentreX, h - 60.0f}),
                                          qz::CallFunc::create([] { playEffect(kEffectStar); }),
                                          qz::DelayTime::create(0.15f),
                                          qz::MoveTo::create(1.0f, {kCentreX, h + 300.0f})}));
}

// The back key is passed to the game screen, as if its own back button had been tapped; the popup
// does not close itself here. Without a game scene the key does nothing.
void popupLayerClear::onAndroidBackPress() {
    if (sceneGame::_this != nullptr) {
        sceneGame::_this->clickBack(nullptr);
    }
}
