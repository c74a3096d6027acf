// The accessibility section of the settings screen. Every row is a menu item,
// so a finger and the keyboard's focus reach it alike; the settings are kept
// by qz::Accessibility and the sound manager, and shown again after each
// press.
#include <algorithm>
#include <string>

#include "CommonSrc3/_common/PlatformManager.h"
#include "CommonSrc3/_common/SoundManager.h"
#include "CommonSrc3/_common/util/SoundEffectIds.h"
#include "engine/Director.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItem.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/Transition.h"
#include "engine/platform/Accessibility.h"
#include "engine/text/Label.h"
#include "game/GameManager.h"
#include "scenes/ButtonBuilders.h"
#include "scenes/CCMenuOvImage.h"
#include "scenes/LocalizedText.h"
#include "scenes/ProgressImport.h"
#include "scenes/sceneSetting.h"
#include "scenes/sceneStatistics.h"

namespace {

constexpr const char* kFont = "HelveticaNeue";
constexpr float kHeaderSize = 40.0f;
constexpr float kRowSize = 34.0f;
constexpr float kSwitchDarkness = 0.7f;
constexpr qz::Color3B kHeaderColor{197, 170, 40};
constexpr qz::Color3B kLabelColor{210, 210, 210};
constexpr qz::Color3B kValueColor{120, 200, 255};
constexpr qz::Color3B kPressedColor{255, 255, 255};
// The section starts this far below the last button above it; its rows
// share what is left down to the bottom margin, at most kRowPitch each (a
// row then answers over 74 design px: 44 CSS px on a phone 390 px wide).
constexpr float kHeaderGap = 80.0f;
constexpr float kRowPitch = 80.0f;
constexpr float kBottomMargin = 34.0f;
// The labels keep to the left column, the values to the right one.
constexpr float kLabelLeft = 100.0f;
constexpr float kLabelWidth = 232.0f;
constexpr float kValueWidth = 260.0f;
// Each of two texts sharing a row keeps to its half.
constexpr float kHalfWidth = 270.0f;
// A landscape window's right half: the header's distance below the top, the
// rows' pitch and touch height, the labels' inset and gap before the values,
// and the switches' scale.
constexpr float kAcrossHeaderDrop = 60.0f;
constexpr float kAcrossRowPitch = 100.0f;
constexpr float kAcrossRowTouch = 84.0f;
// A portrait row answers a press over its pitch less this gap, so that
// neighbouring rows never share a point.
constexpr float kRowTouchGap = 6.0f;
constexpr float kAcrossLabelInset = 30.0f;
constexpr float kAcrossLabelGap = 10.0f;
constexpr float kAcrossSwitchScale = 1.15f;

const char* coloursKey(qz::ColourScheme scheme) {
    switch (scheme) {
        case qz::ColourScheme::ColourSafe:
            return "colours_safe";
        case qz::ColourScheme::HighContrast:
            return "colours_contrast";
        default:
            return "colours_design";
    }
}

const char* motionKey(qz::MotionChoice choice) {
    switch (choice) {
        case qz::MotionChoice::Reduced:
            return "motion_reduced";
        case qz::MotionChoice::Full:
            return "motion_full";
        default:
            return "motion_system";
    }
}

// A label no wider than `width`: long translations shrink rather than run
// into the next column.
void fitWidth(qz::Label* label, float width) {
    if (label == nullptr) {
        return;
    }
    const float w = label->getContentSize().width;
    label->setScale(w > width ? width / w : 1.0f);
}

}  // namespace

void sceneSetting::buildAccessibility(float lowestY) {
    const qz::Size win = GameManager::getInstance()->getWindowSize();
    const bool across = GameManager::getInstance()->isLandscape();
    const float valueX = win.width - 40.0f - kValueWidth * 0.5f;
    // Landscape: the section has the right half to itself, from its top.
    const float headerY = across ? win.height - kAcrossHeaderDrop : lowestY - kHeaderGap;
    const float centreX = across ? win.width * 0.75f : win.width / 2;
    const bool vibrates = PlatformManager::getInstance()->canVibrate();
    const int rows = vibrates ? 6 : 5;
    const float pitch =
        std::min(across ? kAcrossRowPitch : kRowPitch, (headerY - kBottomMargin) / static_cast<float>(rows));
    rowTouch_ = across ? kAcrossRowTouch : pitch - kRowTouchGap;

    qz::Label* header = qz::Label::createWithSystemFont(localizedText("Accessibility"), kFont, kHeaderSize);
    header->setAnchorPoint({0.5f, 0.5f});
    header->setColor(kHeaderColor);
    header->setPosition(centreX, headerY);
    addChild(header, kZ);

    float y = headerY - pitch;
    addRowLabel("Colours", y);
    colours_ = addValueRow(y, &sceneSetting::clickColours);
    if (colours_.item != nullptr) {
        colours_.item->setPosition(valueX, y);
    }
    y -= pitch;
    addRowLabel("Reduced motion", y);
    motion_ = addValueRow(y, &sceneSetting::clickMotion);
    if (motion_.item != nullptr) {
        motion_.item->setPosition(valueX, y);
    }
    if (vibrates) {
        y -= pitch;
        addRowLabel("Vibration", y);
        vibrationItem_ = addSwitchRow(y, &vibrationSwitch_, &sceneSetting::clickVibration);
    }
    y -= pitch;
    addRowLabel("Larger text", y);
    largerItem_ = addSwitchRow(y, &largerSwitch_, &sceneSetting::clickLargerText);

    y -= pitch;
    ValueRow stats = addValueRow(y, &sceneSetting::clickStatistics);
    setValue(stats, localizedText("Statistics") + "  >");
    statisticsItem_ = stats.item;
    if (statisticsItem_ != nullptr) {
        statisticsItem_->setPosition(centreX, y);
    }

    // The progress file: one row, the two ways side by side.
    y -= pitch;
    ValueRow save = addValueRow(y, &sceneSetting::clickExportProgress);
    const float sectionWidth = across ? win.width / 2 : win.width;
    const float halfWidth = std::min(kHalfWidth, sectionWidth * 0.44f);
    setValue(save, localizedText("Export progress"), halfWidth);
    exportItem_ = save.item;
    ValueRow load = addValueRow(y, &sceneSetting::clickImportProgress);
    setValue(load, localizedText("Import progress"), halfWidth);
    importItem_ = load.item;
    if (exportItem_ != nullptr) {
        exportItem_->setPosition(centreX - sectionWidth * 0.23f, y);
    }
    if (importItem_ != nullptr) {
        importItem_->setPosition(centreX + sectionWidth * 0.23f, y);
    }
}

qz::Label* sceneSetting::addRowLabel(const char* key, float y) {
    qz::Label* label = qz::Label::createWithSystemFont(localizedText(key), kFont, kRowSize);
    label->setAnchorPoint({0.0f, 0.5f});
    label->setColor(kLabelColor);
    const qz::Size win = GameManager::getInstance()->getWindowSize();
    if (GameManager::getInstance()->isLandscape()) {
        label->setPosition(win.width / 2 + kAcrossLabelInset, y);
        fitWidth(label, win.width / 2 - kAcrossLabelInset - 40.0f - kValueWidth - kAcrossLabelGap);
    } else {
        label->setPosition(kLabelLeft, y);
        fitWidth(label, kLabelWidth);
    }
    addChild(label, kZ);
    return label;
}

sceneSetting::ValueRow sceneSetting::addValueRow(float y, void (sceneSetting::*action)(qz::Ref*)) {
    ValueRow row;
    row.idle = qz::Label::createWithSystemFont("", kFont, kRowSize);
    row.pressed = qz::Label::createWithSystemFont("", kFont, kRowSize);
    row.idle->setColor(kValueColor);
    row.pressed->setColor(kPressedColor);
    row.item = qz::MenuItemSprite::create(row.idle, row.pressed,
                                          [this, action](qz::Ref* sender) { (this->*action)(sender); });
    if (row.item != nullptr) {
        settingsMenu->addChild(row.item);
    }
    return row;
}

CCMenuOvImage* sceneSetting::addSwitchRow(float y, qz::Sprite** sprite,
                                          void (sceneSetting::*action)(qz::Ref*)) {
    *sprite = qz::Sprite::createWithSpriteFrameName("switch_off");
    if (*sprite == nullptr) {
        return nullptr;
    }
    CCMenuOvImage* item = CCMenuOvImage::create(*sprite, kSwitchDarkness,
                                                [this, action](qz::Ref* sender) { (this->*action)(sender); });
    if (item != nullptr) {
        // In the column of the sound switch above; a landscape window's at
        // the right edge of its half, grown as the sound switch is.
        const qz::Size win = GameManager::getInstance()->getWindowSize();
        if (GameManager::getInstance()->isLandscape()) {
            item->setScale(kAcrossSwitchScale);
            item->setPosition(win.width - 40.0f - kValueWidth * 0.5f, y);
        } else {
            // Its picture is a little lower than the row: it answers over
            // the row's height, as the texts beside it do.
            growPressArea(item, rowTouch_);
            item->setPosition(win.width / 2 + 108, y);
        }
        settingsMenu->addChild(item);
    }
    return item;
}

void sceneSetting::setValue(ValueRow& row, const std::string& text, float width) {
    if (row.idle == nullptr || row.item == nullptr) {
        return;
    }
    for (qz::Label* l : {row.idle, row.pressed}) {
        l->setString(text);
        fitWidth(l, width > 0.0f ? width : kValueWidth);
    }
    const qz::Size& size = row.idle->getContentSize();
    const float scale = row.idle->getScale();
    const float height = size.height * scale;
    // The text keeps its size; the row's touch area grows to a fingertip's
    // height around it.
    const float touch = std::max(height, rowTouch_);
    for (qz::Label* l : {row.idle, row.pressed}) {
        l->setPosition(0.0f, (touch - height) * 0.5f);
    }
    row.item->setContentSize({size.width * scale, touch});
}

void sceneSetting::showAccessibility() {
    const qz::Accessibility* access = qz::Accessibility::getInstance();
    setValue(colours_, localizedText(coloursKey(access->colourScheme())));
    setValue(motion_, localizedText(motionKey(access->motionChoice())));
    if (vibrationSwitch_ != nullptr) {
        vibrationSwitch_->setSpriteFrame(sound()->missVibrationOn ? "switch_on" : "switch_off");
    }
    if (largerSwitch_ != nullptr) {
        largerSwitch_->setSpriteFrame(access->largerText() ? "switch_on" : "switch_off");
    }
}

void sceneSetting::clickColours(qz::Ref* sender) {
    sound()->playEffect(SoundManager::EFF_NORMAL, kEffectClick, false, 1.0f);
    qz::Accessibility* access = qz::Accessibility::getInstance();
    const int next = (static_cast<int>(access->colourScheme()) + 1) % qz::kColourSchemeCount;
    access->setColourScheme(static_cast<qz::ColourScheme>(next));
    showAccessibility();
}

void sceneSetting::clickMotion(qz::Ref* sender) {
    sound()->playEffect(SoundManager::EFF_NORMAL, kEffectClick, false, 1.0f);
    qz::Accessibility* access = qz::Accessibility::getInstance();
    const int next = (static_cast<int>(access->motionChoice()) + 1) % qz::kMotionChoiceCount;
    access->setMotionChoice(static_cast<qz::MotionChoice>(next));
    showBackground();  // the background stops or drifts again at once
    showAccessibility();
}

void sceneSetting::clickVibration(qz::Ref* sender) {
    sound()->playEffect(SoundManager::EFF_NORMAL, kEffectClick, false, 1.0f);
    SoundManager* manager = sound();
    manager->setMissVibration(!manager->missVibrationOn);
    showAccessibility();
}

void sceneSetting::clickLargerText(qz::Ref* sender) {
    sound()->playEffect(SoundManager::EFF_NORMAL, kEffectClick, false, 1.0f);
    qz::Accessibility* access = qz::Accessibility::getInstance();
    access->setLargerText(!access->largerText());
    showAccessibility();
}

void sceneSetting::clickExportProgress(qz::Ref* sender) {
    sound()->playEffect(SoundManager::EFF_NORMAL, kEffectClick, false, 1.0f);
    progress_import::exportProgress();
}

void sceneSetting::clickImportProgress(qz::Ref* sender) {
    sound()->playEffect(SoundManager::EFF_NORMAL, kEffectClick, false, 1.0f);
    progress_import::askForFile();
}

void sceneSetting::clickStatistics(qz::Ref* sender) {
    sound()->playEffect(SoundManager::EFF_NORMAL, kEffectClick, false, 1.0f);
    if (qz::Scene* next = sceneStatistics::createScene()) {
        qz::Director::getInstance()->replaceScene(qz::TransitionFade::create(kFadeSeconds, next));
    }
}
