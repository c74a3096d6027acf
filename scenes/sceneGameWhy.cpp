// The game screen's "Why?": the button, its sentence under the board and the
// cells it lights. The answer itself comes from the level core through
// puzzle/BoardWhy.h.
#include <algorithm>

#include "CommonSrc3/_common/SoundManager.h"
#include "CommonSrc3/_common/util/SoundEffectIds.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItem.h"
#include "engine/text/Label.h"
#include "game/GameManager.h"
#include "game/PlayStatistics.h"
#include "puzzle/BoardWhy.h"
#include "puzzle/PlayState.h"
#include "puzzle/view/layerCells.h"
#include "scenes/ButtonBuilders.h"
#include "scenes/LocalizedText.h"
#include "scenes/sceneGame.h"

namespace {

constexpr const char* kFont = "HelveticaNeue";
constexpr float kWhyFontSize = 40.0f;
constexpr float kSentenceFontSize = 26.0f;
constexpr float kGap = 8.0f;
// A landscape window's column: the height of the button's row, and how far
// below the top the sentence's room starts (under the board's labels).
constexpr float kColumnWhyY = 250.0f;
constexpr float kColumnSentenceDrop = 250.0f;
// The button lights in the colour of the cells it lights for a deduction; a
// line that cannot be finished marks its cell in the colour of a fault.
constexpr qz::Color3B kWhyColor{90, 200, 255};
constexpr qz::Color3B kStuckColor{255, 90, 60};

// The lower edge of the board, in the screen's coordinates.
float boardBottom() {
    const GameManager* game = GameManager::getInstance();
    return game->boardCenterY -
           (static_cast<float>(game->cellCount) * game->cellPitch + static_cast<float>(game->lineWidth)) *
               0.5f;
}

}  // namespace

void sceneGame::buildWhy() {
    whyItem_ = makeMenuWithFrame(
        "btn_alert", localizedText("why_button").c_str(), kWhyColor,
        [this](qz::Ref* sender) { clickWhy(sender); }, kWhyFontSize);
    if (whyItem_ == nullptr || hudMenu == nullptr) {
        return;
    }
    hudMenu->addChild(whyItem_);
    whyLabel_ = qz::Label::createWithSystemFont("", kFont, kSentenceFontSize, qz::Size(whyTextWidth(), 0.0f));
    if (whyLabel_ != nullptr) {
        whyLabel_->setAnchorPoint({0.0f, 0.5f});
        addChild(whyLabel_, kHudZ);
    }
    placeWhy();
    // A time-attack run is played against the clock: no deductions offered.
    if (isTimeAttack()) {
        whyItem_->setVisible(false);
        whyItem_->setEnabled(false);
    }
}

void sceneGame::placeWhy() {
    if (whyItem_ == nullptr) {
        return;
    }
    const GameManager* game = GameManager::getInstance();
    const qz::Size win = game->getWindowSize();
    if (game->isLandscape()) {
        // At the left of the column's top row of buttons, the hint at its
        // right; the sentence above them.
        whyItem_->setScale(topRowScale());
        whyItem_->setAnchorPoint({0.0f, 0.5f});
        whyItem_->setPosition(layerCells::kBoardColumnLeft, kColumnWhyY);
        if (whyLabel_ != nullptr) {
            whyLabel_->setDimensions(whyTextWidth(), 0.0f);
            whyLabel_->setPosition(layerCells::kBoardColumnLeft, (whyRoomTop() + whyRoomBottom()) * 0.5f);
        }
        return;
    }
    // Between the board's lower edge and the bottom row, kept inside that
    // room whatever the window's height.
    const float roomTop = whyRoomTop();
    const float roomBottom = whyRoomBottom();
    const float room = roomTop - roomBottom;
    const float height = whyItem_->getContentSize().height;
    // A window too short for the whole button still shows it at half size.
    const float scale = height + 4.0f > room ? std::max(0.5f, (room - 4.0f) / height) : 1.0f;
    whyItem_->setScale(scale);
    whyItem_->setAnchorPoint({1.0f, 0.5f});
    const float middle = (roomTop + roomBottom) * 0.5f;
    whyItem_->setPosition(win.width - 4.0f, middle);
    if (whyLabel_ != nullptr) {
        whyLabel_->setDimensions(whyTextWidth(), 0.0f);
        whyLabel_->setPosition(kGap, middle);
    }
}

float sceneGame::whyTextWidth() const {
    const GameManager* game = GameManager::getInstance();
    const qz::Size win = game->getWindowSize();
    if (game->isLandscape()) {
        return win.width - layerCells::kBoardColumnLeft - kGap;
    }
    const float button = whyItem_ != nullptr ? whyItem_->getContentSize().width * whyItem_->getScale() : 0.0f;
    return win.width - 4.0f - button - 2.0f * kGap;
}

float sceneGame::whyRoomTop() const {
    const GameManager* game = GameManager::getInstance();
    if (game->isLandscape()) {
        // Under the board's labels in the column.
        return game->getWindowSize().height - kColumnSentenceDrop;
    }
    return boardBottom();
}

float sceneGame::whyRoomBottom() const {
    if (GameManager::getInstance()->isLandscape()) {
        return topEdgeOf({whyItem_, hintItem});
    }
    return bottomButtonsTop();
}

void sceneGame::clickWhy(qz::Ref* sender) {
    if (isTimeAttack() || boardLayer == nullptr || !boardLayer->model().isBuilt()) {
        return;
    }
    SoundManager::getInstance()->playEffect(SoundManager::EFF_NORMAL, kEffectClick, false, 1.0f);
    const qz::levels::WhyAnswer answer = askWhy(boardLayer->model());
    const std::string key = whyTextKey(answer);
    if (key.empty()) {
        return;
    }
    whyUses_ += 1;
    PlayTotals::getInstance()->addWhyUsed();
    std::string text = localizedText(key.c_str());
    if (answer.kind == qz::levels::WhyKind::kCannotFinish) {
        text += "\n" + localizedText("why_take_back");
    }
    std::vector<TCELLPOS> cells;
    for (const qz::levels::Cell& c : answer.cells) {
        cells.push_back({c.x, c.y});
    }
    boardLayer->showWhyCells(cells,
                             answer.kind == qz::levels::WhyKind::kCannotFinish ? kStuckColor : kWhyColor);
    if (whyLabel_ != nullptr) {
        whyLabel_->setScale(1.0f);
        whyLabel_->setString(text);
        // A long sentence in a small window shrinks to stay in its room.
        const float room = whyRoomTop() - whyRoomBottom();
        const float h = whyLabel_->getContentSize().height;
        if (room > 0.0f && h > room) {
            whyLabel_->setScale(room / h);
        }
    }
}

void sceneGame::whyCleared() {
    if (whyLabel_ != nullptr) {
        whyLabel_->setString("");
    }
    if (boardLayer != nullptr && !boardLayer->whyCells().empty()) {
        boardLayer->clearWhyCells();
    }
}
