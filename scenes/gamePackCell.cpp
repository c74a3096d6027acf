/*
 * Builds a list row once and refills it for different entries. initWithWidth() creates the frame
 * and three empty labels and records the width available; resetData() then writes the texts for a
 * pack or a time-attack entry, taking names and colours from the catalogue and progress from
 * PlayRecords. It uses the labels without testing them, so initWithWidth() must have succeeded
 * first.
 */
#include "scenes/gamePackCell.h"

#include <string>

#include "engine/nodes/Sprite.h"
#include "engine/text/Label.h"
#include "game/catalog/GameInfo.h"
#include "game/session/PlayRecords.h"
#include "scenes/LocalizedText.h"

namespace {

constexpr const char* kFont = "HelveticaNeue";
constexpr qz::Color3B kBackTint{200, 200, 200};
constexpr qz::Color3B kDescColor{153, 153, 153};
constexpr qz::Color3B kProgressColor{127, 127, 127};
constexpr float kTimeAttackDescScale = 0.9f;

qz::Label* makeLabel(float size, qz::Vec2 anchor, qz::Vec2 at) {
    qz::Label* label = qz::Label::createWithSystemFont("", kFont, size);
    label->setAnchorPoint(anchor);
    label->setPosition(at);
    return label;
}

}  // namespace

// A picture 600 wide leaves 600 - 40 - 8 - 14 = 538. A text 700 wide at scale 1 is then set to 538
// / 700, about 0.77, while one 500 wide keeps the scale asked for. The width > 0 test avoids
// dividing by zero for an empty text.
void gamePackCell::fitDescription(qz::Label* label, float backWidth, float scale) {
    const float room = backWidth - kArrowInset - kArrowGap - kDescX;
    const float width = label->getContentSize().width;
    label->setScale(width * scale > room && width > 0.0f ? room / width : scale);
}

gamePackCell* gamePackCell::create(float width) {
    auto* cell = new gamePackCell();
    if (!cell->initWithWidth(width)) {
        delete cell;
        return nullptr;
    }
    cell->autorelease();
    return cell;
}

bool gamePackCell::initWithWidth(float width) {
    if (!ListExItem::init()) {
        return false;
    }
    setContentSize({width, kHeight});
    // The labels sit on the row's frame; without the picture they sit on
    // the row itself, where the frame would have been.
    qz::Node* holder = this;
    float backWidth = width;
    backSprite = qz::Sprite::createWithSpriteFrameName("btn_gameselect_back");
    if (backSprite != nullptr) {
        backSprite->setColor(kBackTint);
        backSprite->setPosition(width / 2, kHeight / 2);
        addChild(backSprite, kBackZ);
        holder = backSprite;
        // The labels become children of the picture, so the right edge is measured in its own
        // width and not in the row's.
        backWidth = backSprite->getContentSize().width;
    }
    backWidth_ = backWidth;
    nameLabel = makeLabel(44, {0.0f, 0.5f}, {14, 68});
    descLabel = makeLabel(28, {0.0f, 0.5f}, {kDescX, 28});
    descLabel->setColor(kDescColor);
    progressLabel = makeLabel(40, {1.0f, 0.5f}, {backWidth - 10, 70});
    progressLabel->setColor(kProgressColor);
    // Inside the picture 1 is enough, as z counts among its children; directly on the row the
    // labels take 11, one above the picture's place.
    const int z = holder == this ? kBackZ + 1 : 1;
    holder->addChild(nameLabel, z);
    holder->addChild(descLabel, z);
    holder->addChild(progressLabel, z);
    return true;
}

void gamePackCell::blank() {
    nameLabel->setString("");
    descLabel->setString("");
    progressLabel->setString("");
}

// Mode and pack are stored before they are checked, so the getters report what was asked for even
// when the row ends up blank.
void gamePackCell::resetData(int mode, long pack) {
    cellMode = mode;
    pack_ = pack;
    if (backSprite != nullptr) {
        backSprite->setVisible(true);
    }
    // Clears the scale left by an earlier entry, since blank() resets only the texts.
    descLabel->setScale(1.0f);
    if (mode == kModePack && pack >= 0 && pack < kPackCount) {
        const GameInfoEntry& info = gGameInfo[pack];
        nameLabel->setString(localizedPackTitle(static_cast<int>(pack)));
        nameLabel->setColor(qz::Color3B(info.color));
        descLabel->setString(localizedText(info.desc));
        fitDescription(descLabel, backWidth_, 1.0f);
        const int solved = PlayRecords::packSolvedCount(static_cast<int>(pack));
        progressLabel->setString(std::to_string(solved) + "/" +
                                 std::to_string(info.pageCount * kLevelsPerPage));
        return;
    }
    // The index must fit both limits, because the colour comes from the pack table at the same
    // index as the clock.
    if (mode == kModeTimeAttack && pack >= 0 && pack < kTimeAttackEntries && pack < kPackCount) {
        // Entry 0 is the 4x4 board, entry 1 the 5x5 one.
        const std::string size = std::to_string(pack + 4);
        nameLabel->setString(localizedFill("%dx%d Attack", {size, size}));
        nameLabel->setColor(qz::Color3B(gGameInfo[pack].color));
        const TimeAttackInfo& clock = _timeattackInfo[pack];
        descLabel->setString(
            localizedFill("Solve the each level during %dsecs. (More:%dsecs)",
                          {std::to_string(clock.boardSeconds), std::to_string(clock.reserveSeconds)}));
        fitDescription(descLabel, backWidth_, kTimeAttackDescScale);
        const int best = PlayRecords::timeAttackBest(static_cast<int>(pack));
        // A best below 1 means there is no run to show, hence the dash.
        progressLabel->setString(best >= 1 ? localizedFill("%d Lv", {std::to_string(best)})
                                           : std::string("-"));
        return;
    }
    blank();
}
