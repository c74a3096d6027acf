/*
 * Holds the play state and board geometry that screens read straight from public fields, and
 * passes sounds, reports, prompts and shares on to the managers that carry them out.
 * setGameBoardPos writes the board's centre and setCellSize the cell pitch and offsets;
 * getScreenPos and getCellPos only read these, so both setters must run first and again after the
 * window changes. setCellSize resets the time-attack clocks as well. Review and hint counts live
 * in the shared privateInfo and are saved as they change.
 */
#include "game/GameManager.h"

#include <algorithm>
#include <cmath>

#include "CommonSrc3/_common/AdsManager.h"
#include "CommonSrc3/_common/GameCenterManager.h"
#include "CommonSrc3/_common/GoogleAnalyticsManager.h"
#include "CommonSrc3/_common/LocalizeManager.h"
#include "CommonSrc3/_common/NoticePresenter.h"
#include "CommonSrc3/_common/PlatformManager.h"
#include "CommonSrc3/_common/SnsManager.h"
#include "CommonSrc3/_common/SoundManager.h"
#include "CommonSrc3/_common/util/SoundEffectIds.h"
#include "data/PlayerCrypto.h"
#include "data/newUserDatabaseManager.h"
#include "data/privateInfo.h"
#include "engine/Director.h"
#include "engine/app/DesignResolution.h"
#include "engine/drawing/SpriteFrameCache.h"
#include "game/catalog/GameInfo.h"
#include "toolkit/back_effect.h"

#ifndef QZ_STORE_LINK_APPLE
#define QZ_STORE_LINK_APPLE ""
#endif
#ifndef QZ_STORE_LINK_GOOGLE
#define QZ_STORE_LINK_GOOGLE ""
#endif

namespace {

constexpr float kBoardAreaWidth = 640.0f;
constexpr const char* kGameTitleKey = "Bridgeline";

// Sizes outside 4 to 8 take the nearest end of the table: n = 6 gives index 2 and so 5 seconds,
// while n = 10 is treated as 8 and gives 10.
double defaultBoardTime(int n) {
    static constexpr double kSeconds[] = {1, 3, 5, 7, 10};  // n = 4 .. 8
    return kSeconds[std::clamp(n, 4, 8) - 4];
}

const char* localized(const char* key) {
    return LocalizeManager::getInstance()->getString(key, nullptr);
}

}  // namespace

GameManager::GameManager() {
    BroadcastMessageManager::getInstance()->registReceiver(
        this, [this](int id, BroadcastParams& params) { onBroadcastMessageCallback(id, params); });
    init();
}

GameManager::~GameManager() {
    // The registered callback captures this object, so it has to leave the bus before the object
    // is gone.
    BroadcastMessageManager::getInstance()->unregistReceiver(this);
}

bool GameManager::init() {
    qz::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("image/img_common.plist");
    return true;
}

// The final setCellSize call also puts the clocks at their values for a 4 by 4 board: 20 seconds
// in reserve and 1 for the board. The level types and the daily puzzle's data are not touched.
void GameManager::init2() {
    gameMode = 0;
    gameNo = 0;
    pageNo = 0;
    levelNo = 0;
    lockLimit = 0;
    lineWidth = 2;
    setGameBoardPos();
    setCellSize(4);
}

qz::Size GameManager::getWindowSize() const {
    // Both sides must be positive for the override to count; with either one at zero the
    // director's size is used.
    if (windowSize.width > 0.0f && windowSize.height > 0.0f) {
        return windowSize;
    }
    return qz::Director::getInstance()->getWinSize();
}

bool GameManager::isLandscape() const {
    return qz::isLandscapeDesign(getWindowSize());
}

void GameManager::setGameBoardPos() {
    const qz::Size win = getWindowSize();
    const float banner = static_cast<float>(AdsManager::getInstance()->getAdsHeight());
    // Centres the board in the height left above the banner: with a window 1136 high and a banner
    // of 100, the centre is 100 + 1036 / 2 = 618.
    boardCenterY = banner + (win.height - banner) * 0.5f;
    boardCenterX = isLandscape() ? kBoardAreaWidth * 0.5f : win.width * 0.5f;
}

void GameManager::relayoutBoard() {
    // setCellSize refills both clocks, so they are kept aside and put back; otherwise turning the
    // device during a run would give the player fresh time.
    const double reserve = reserveTime;
    const double board = boardTime;
    setGameBoardPos();
    setCellSize(cellCount);
    reserveTime = reserve;
    boardTime = board;
}

void GameManager::setCellSize(int n) {
    // Keeps the previous geometry for a size below 1, which also keeps the division by n below
    // from meeting zero.
    if (n < 1) {
        return;
    }
    float width = getWindowSize().width;
    // Wider windows keep the board at the width of the narrowest screen and shift it right by
    // a little of the extra room. A landscape window's board fills its left
    // square, whose side is never under the narrowest screen's width.
    float extra = 0.0f;
    if (isLandscape()) {
        width = kBoardAreaWidth;
    } else if (width > kBoardAreaWidth) {
        // The shift is one thirty-second of the extra width in whole pixels: a window 768 wide has
        // 128 to spare and moves the board by 4.
        extra = std::trunc((width - kBoardAreaWidth) * 0.03125f);
        width = kBoardAreaWidth;
    }
    lineWidth = 2;
    cellCount = n;
    colorStep = 1;
    const float w = width - 4.0f;
    // At width 640 and n = 4, w is 636, the pitch 634 / 4 = 158.5 and the cell 156.5. The 2 taken
    // off here leaves room for the closing grid line, since each pitch already includes one line.
    cellPitch = (w - 2.0f) / static_cast<float>(n);
    cellSize = cellPitch - 2.0f;
    // The pitch comes from the same w, so the bracket is zero apart from rounding and the margin
    // is half a pixel for any n.
    const float margin = (w - (static_cast<float>(n) * cellPitch + 2.0f)) * 0.5f + 0.5f;
    boardOffsetX = extra + margin;
    boardOffsetY = margin;
    reserveTime = 20.0;
    boardTime = defaultBoardTime(n);
}

// Measures from the board's middle, so the board's centre is not added. With n = 4 at width 640,
// half the board h is 318 and the first cell's centre e is 80.25, which puts column 0 at -237.25,
// cut to -237, and column 3 at 238.25, cut to 238.
qz::Vec2 GameManager::getScreenPos(TCELLPOS pos) const {
    const float h = (static_cast<float>(cellCount) * cellPitch + static_cast<float>(lineWidth)) * 0.5f;
    const float e = static_cast<float>(lineWidth) + cellSize * 0.5f;
    return qz::Vec2(std::trunc(static_cast<float>(pos.x) * cellPitch + boardOffsetX - h + e),
                    std::trunc(static_cast<float>(pos.y) * cellPitch + boardOffsetY - h + e));
}

// Undoes getScreenPos for a scene point, so here the board's centre is subtracted. With n = 4 at
// width 640, a point 238 right of the centre gives dx = 553.5, and divided by 158.5 that is column
// 3. Callers must check the upper bound themselves. Before any setCellSize the pitch is 0 and both
// coordinates come back as -1.
TCELLPOS GameManager::getCellPos(qz::Vec2 p) const {
    const float h = (static_cast<float>(cellCount) * cellPitch + static_cast<float>(lineWidth)) * 0.5f;
    const float dx = h + (p.x - boardCenterX) - static_cast<float>(lineWidth) - boardOffsetX;
    const float dy = h + (p.y - boardCenterY) - static_cast<float>(lineWidth) - boardOffsetY;
    // Truncation alone would put the half pitch left of or below the grid
    // into column or row 0.
    TCELLPOS cell;
    cell.x = dx < 0.0f || cellPitch <= 0.0f ? -1 : static_cast<int>(dx / cellPitch);
    cell.y = dy < 0.0f || cellPitch <= 0.0f ? -1 : static_cast<int>(dy / cellPitch);
    return cell;
}

// Clears the old pack's marks before checking gameNo, so an invalid pack ends with no lock and
// every type 0. Types are 0 open, 1 solved, 2 perfect and 3 locked. In a must-solve pack whose
// levels are solved, unsolved, solved, unsolved, the types become 1, 0, 1, 3 and lockLimit is 1.
void GameManager::makeLevelLock() {
    lockLimit = kNoLockLimit;
    std::fill(std::begin(levelType), std::end(levelType), static_cast<signed char>(0));
    if (gameNo < 0 || gameNo >= kPackCount) {
        return;
    }
    int solved = 0;
    const std::vector<gameSolve>& records =
        newUserDatabaseManager::sharedManager()->getBestMoveAndDurWithGameNo(gameNo, &solved);
    const bool mustSolve = gGameInfo[gameNo].mustSolve;
    bool first = true;
    // Bounds the loop by the array as well as the records, so a longer result list cannot write
    // past levelType.
    const int count = std::min(static_cast<int>(records.size()), kLevelTypeSize);
    for (int i = 0; i < count; ++i) {
        const gameSolve& record = records[static_cast<std::size_t>(i)];
        levelType[i] = 0;
        // Any solve stores at least N * N moves or the perfect mark, so the
        // move count tells solved from unsolved levels.
        const int size = getPageBoardSize(gameNo, i / kLevelsPerPage);
        // The perfect mark is tested first because a perfect record may also pass the move test,
        // which on a 5 by 5 page needs at least 25 moves.
        if (record.perfect != 0) {
            levelType[i] = 2;
        } else if (record.bestmove >= size * size) {
            levelType[i] = 1;
        } else if (mustSolve) {
            if (first) {
                lockLimit = i;
                first = false;
            } else {
                levelType[i] = 3;
            }
        }
    }
}

void GameManager::playEffect(int id) {
    if (effectPlayer) {
        effectPlayer(id);
        return;
    }
    SoundManager::getInstance()->playEffect(SoundManager::EFF_NORMAL, id, false, 1.0f);
}

void GameManager::addHintCnt(int n) {
    privateInfo* state = privateInfo::sharedInfo();
    // The sum is not bounded here, so a caller that spends hints must know that enough are left.
    state->hintCount += n;
    if (n > 0) {
        playEffect(kEffectStar);
    }
    state->save();
}

int GameManager::connectEffectId(int k) {
    // Negative k plays the first note, k = 18 gives 528 and anything from 19 up stays on 529.
    return k < kEffectConnectTop - kEffectConnectFirst ? kEffectConnectFirst + std::max(k, 0)
                                                       : kEffectConnectTop;
}

void GameManager::playConnectWithPitch(int k) {
    playEffect(connectEffectId(k));
}

namespace {

// A report is dropped without an id, and without a network only where the
// services are reached over one: the desktop's local services keep every
// report offline.
bool canReport(const char* id) {
    if (id == nullptr || *id == '\0') {
        return false;
    }
    // The network is asked about only when the services need one.
    return !GameCenterManager::getInstance()->reportsNeedNetwork() ||
           PlatformManager::getInstance()->isNetworkAvailable();
}

}  // namespace

void GameManager::sendScore(const char* id, long long score) {
    if (!canReport(id)) {
        return;
    }
    SCORE_INFO info{id, score};
    GameCenterManager::getInstance()->uploadScore(info);
}

void GameManager::sendAcm(const char* id, int current, int goal) {
    if (!canReport(id)) {
        return;
    }
    // Progress is capped at the goal, so 12 of 10 is reported as 10 of 10.
    ACM_INFO info{id, std::min(current, goal), goal};
    GameCenterManager::getInstance()->sendAchievement(info);
}

// When already signed in, done runs before this returns, so callers must be ready for it at once.
// Otherwise one of the two init callbacks runs it, each holding its own copy.
void GameManager::connectGameCenter(std::function<void(bool)> done) {
    GameCenterManager* services = GameCenterManager::getInstance();
    if (services->isGameCenterLogin()) {
        if (done) {
            done(true);
        }
        return;
    }
    services->init(
        false,
        [done](std::string) {
            if (done) {
                done(true);
            }
        },
        [done] {
            if (done) {
                done(false);
            }
        });
}

void GameManager::sendGGTrakerInfo(const char* screen) {
    if (screen == nullptr) {
        return;
    }
    GoogleAnalyticsManager::getInstance()->sendScreenviewHit(getInstalledUID(), screen, nullptr, nullptr);
}

bool GameManager::reviewRequest() {
    privateInfo* state = privateInfo::sharedInfo();
    if (state->reviewDone) {
        return false;
    }
    // Counted and saved before the platform checks, so clears made offline still bring the prompt
    // nearer. If the fifteenth comes without a network, a later clear with one can show it.
    state->reviewCounter += 1;
    state->save();
    // Without a store page to open, the question would lead nowhere.
    PlatformManager* platform = PlatformManager::getInstance();
    if (!platform->canSendReviewApp() || !platform->isNetworkAvailable() ||
        state->reviewCounter < kReviewEvery) {
        return false;
    }
    std::vector<NoticeButton> buttons;
    buttons.push_back({2, [state] {
                           state->reviewDone = true;
                           state->save();
                       }});
    // Starts the count again, so the question returns after fifteen more clears; the other two
    // buttons end it for good.
    buttons.push_back({5, [state] {
                           state->reviewCounter = 0;
                           state->save();
                       }});
    buttons.push_back({1, [state] {
                           // Saved before the store page opens, so the answer is kept even if the
                           // player does not come back to the game.
                           state->reviewDone = true;
                           state->save();
                           PlatformManager::getInstance()->sendReviewApp();
                       }});
    return NoticePresenter::current()->showAlert(localized("REVIEW_REQ_MSG"), std::move(buttons));
}

std::string GameManager::composeShareMessage(const std::string& title, std::string text) {
    if (text.empty()) {
        text = localized("MSG_FB_SOLVE_MSG");
    }
    std::string message = title + "\n\n" + text;
    // A store without a configured link gets no install line rather than a
    // line that leads nowhere.
    const struct {
        const char* platform;
        const char* link;
    } stores[] = {{" (iPhone/iPad)\n", QZ_STORE_LINK_APPLE}, {" (Android)\n", QZ_STORE_LINK_GOOGLE}};
    for (const auto& store : stores) {
        if (*store.link != '\0') {
            message += std::string("\n\n") + localized("Install This Game") + store.platform + store.link;
        }
    }
    return message;
}

void GameManager::realShare(std::string imagePath, std::string text) {
    const std::string title = localized(kGameTitleKey);
    const std::string message = composeShareMessage(title, std::move(text));
    if (!SnsManager::getInstance()->sendImageShare(title, message, imagePath)) {
        NoticePresenter::current()->showAlert(localized("msg_can_not_image_share"), {{0, nullptr}});
    }
}

void GameManager::recreateBackEffect() {
    if (backEffect != nullptr) {
        return;
    }
    back_effect* effect = back_effect::create("back_effect.plist");
    if (effect == nullptr) {
        return;  // screens simply have no animated background
    }
    // Kept for the life of the process; screens only borrow it.
    effect->retain();
    const qz::Size win = getWindowSize();
    effect->setPosition(win.width / 2, win.height / 2);
    effect->setScale(2.0f);
    // The motion setting may have been changed before the effect existed, so the remembered flag
    // is applied now.
    effect->setFrozen(!backgroundMotion);
    backEffect = effect;
}

void GameManager::setBackgroundMotion(bool on) {
    backgroundMotion = on;
    // With no effect yet the cast gives null, and just the flag is kept for recreateBackEffect.
    if (auto* effect = dynamic_cast<back_effect*>(backEffect)) {
        effect->setFrozen(!on);
    }
}

void GameManager::onBroadcastMessageCallback(int id, BroadcastParams& params) {}
