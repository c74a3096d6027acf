#include "scenes/GameServiceList.h"

#include "CommonSrc3/_common/SoundManager.h"
#include "CommonSrc3/_common/util/SoundEffectIds.h"
#include "engine/Director.h"
#include "engine/nodes/Menu.h"
#include "engine/text/Label.h"
#include "game/GameManager.h"
#include "scenes/ButtonBuilders.h"
#include "scenes/ScreenExits.h"

namespace {

constexpr const char* kFont = "HelveticaNeue";
constexpr float kMargin = 24.0f;
// The lowest a row may reach before a landscape window's list goes on in
// its right half.
constexpr float kBottomMargin = 8.0f;
constexpr float kNameGap = 12.0f;
constexpr qz::Color3B kNameColor{220, 220, 220};
constexpr qz::Color3B kNoteColor{150, 150, 150};

qz::Label* makeLabel(const std::string& text, float size, qz::Color3B color, qz::Vec2 anchor,
                     qz::Vec2 position) {
    qz::Label* label = qz::Label::createWithSystemFont(text, kFont, size);
    label->setAnchorPoint(anchor);
    label->setPosition(position.x, position.y);
    label->setColor(color);
    return label;
}

}  // namespace

bool GameServiceList::initWithTitle(const std::string& title) {
    if (!RescaleBaseLayer::init()) {
        return false;
    }
    const qz::Size win = GameManager::getInstance()->getWindowSize();
    if (qz::MenuItemSprite* back =
            itemFromImage("btn_left", 0.3f, [this](qz::Ref* sender) { clickBack(sender); })) {
        back->setAnchorPoint({0.0f, 1.0f});
        back->setPosition(2, win.height - 2);
        qz::Menu* menu = qz::Menu::create(back);
        menu->setPosition(0, 0);
        addChild(menu, 10);
    }
    addChild(makeLabel(title, 56, kNameColor, {0.5f, 0.5f}, {win.width / 2, win.height - 46}));
    nextY = win.height - kTitleHeight;
    columnLeft_ = 0.0f;
    columnWidth_ = GameManager::getInstance()->isLandscape() ? win.width / 2 : win.width;
    headings_ = 0;
    return true;
}

void GameServiceList::addHeading(const std::string& text, qz::Color3B color) {
    // Across, the second group starts the right half.
    if (headings_ == 1) {
        nextColumn();
    }
    headings_ += 1;
    addChild(makeLabel(text, 34, color, {0.0f, 0.5f}, {columnLeft_ + kMargin, nextY - kHeadingHeight / 2}));
    nextY -= kHeadingHeight;
}

void GameServiceList::addRow(const std::string& name, const std::string& value, qz::Color3B valueColor) {
    addRow(name, value, "", valueColor);
}

void GameServiceList::addRow(const std::string& name, const std::string& value, const std::string& note,
                             qz::Color3B valueColor) {
    // Across, a group longer than the left half goes on at the top of the
    // right half.
    if (nextY - kRowHeight < kBottomMargin) {
        nextColumn();
    }
    const float left = columnLeft_;
    const float width =
        columnLeft_ +
        (columnWidth_ > 0.0f ? columnWidth_ : GameManager::getInstance()->getWindowSize().width);
    // Anchored by their bottoms: a text that needs a second face for its
    // script is taller above its baseline, so centred rows would not line up.
    const float bottom = nextY - kRowHeight + 2.0f;
    qz::Label* nameLabel = makeLabel(name, 28, kNameColor, {0.0f, 0.0f}, {left + kMargin + 16, bottom});
    addChild(nameLabel);
    qz::Label* valueLabel = nullptr;
    if (note.empty()) {
        valueLabel = makeLabel(value, 28, valueColor, {1.0f, 0.0f}, {width - kMargin, bottom});
        addChild(valueLabel);
    } else {
        // The value ends where the note's column begins; the smaller note
        // sits a little higher to share the baseline.
        valueLabel = makeLabel(value, 28, valueColor, {1.0f, 0.0f}, {width - kMargin - 170, bottom});
        addChild(valueLabel);
        addChild(makeLabel(note, 24, kNoteColor, {1.0f, 0.0f}, {width - kMargin, bottom + 1.0f}));
    }
    if (GameManager::getInstance()->isLandscape()) {
        // A half is narrow: a long name shrinks to stay clear of its value.
        const float room = valueLabel->getPositionX() - valueLabel->getContentSize().width - kNameGap -
                           nameLabel->getPositionX();
        const float nameWidth = nameLabel->getContentSize().width;
        if (room > 0.0f && nameWidth > room) {
            nameLabel->setScale(room / nameWidth);
        }
    }
    nextY -= kRowHeight;
}

void GameServiceList::nextColumn() {
    const qz::Size win = GameManager::getInstance()->getWindowSize();
    if (!GameManager::getInstance()->isLandscape() || columnLeft_ > 0.0f) {
        return;
    }
    columnLeft_ = win.width / 2;
    nextY = win.height - kTitleHeight;
}

void GameServiceList::onAndroidBackPress() {
    clickBack(nullptr);
}

void GameServiceList::clickBack(qz::Ref* sender) {
    SoundManager::getInstance()->playEffect(SoundManager::EFF_NORMAL, kEffectClick, false, 1.0f);
    qz::Director* director = qz::Director::getInstance();
    // Opened over the menu; a list that is the only scene (a test, a script)
    // must not end the game by going back.
    if (director->getSceneCount() > 1) {
        director->popScene();
    } else if (ScreenExits::mainMenu) {
        ScreenExits::mainMenu();
    }
}
