/*
 * Keeps a queue of short notices and shows them on the running scene. showToast() appends an entry
 * and starts a per-frame step if none is running; the step hands the front entry to showNext() and
 * stops itself once the queue is empty. cooldown holds back the entries still waiting: showNext()
 * sets it to the toast's full time, the step counts it down, and the end of the toast's own
 * actions sets it to 0.
 */
#include "popups/toastMgr.h"

#include <algorithm>

#include "CommonSrc3/_common/AdsManager.h"
#include "engine/Director.h"
#include "engine/Scheduler.h"
#include "engine/actions/ActionInstants.h"
#include "engine/actions/ActionIntervals.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/nodes/Scene.h"
#include "engine/text/Label.h"
#include "scenes/_baseSceneLayer.h"

namespace {

constexpr const char* kScheduleKey = "toastMgr.onSchedule";
constexpr const char* kToastFont = "HelveticaNeue";
constexpr float kSideMargin = 80.0f;
constexpr float kBoxPadding = 20.0f;
constexpr float kBottomGap = 50.0f;
// Between the screen's bottom row of buttons and a toast above it.
constexpr float kAboveButtonsGap = 16.0f;

qz::Scheduler* scheduler() {
    return qz::Director::getInstance()->getScheduler();
}

}  // namespace

void toastMgr::showToast(std::string text, float seconds, qz::Color3B colour) {
    if (!(seconds >= 0.0f)) {
        seconds = 0.0f;  // a negative or NaN time still shows the fades
    }
    // The duration covers both fades: 2 seconds asked give 2 + 2 * 0.25 = 2.5, and showNext()
    // takes the 0.5 off again for the hold.
    queue.push_back({std::move(text), kFontSize, colour, seconds + 2 * kFadeSeconds});
    if (!isScheduled()) {
        cooldown = 0.0f;
        scheduler()->schedule([this](float dt) { onSchedule(dt); }, this, 0.0f, false, kScheduleKey);
    }
}

bool toastMgr::isScheduled() const {
    return scheduler()->isScheduled(kScheduleKey, this);
}

// A toast on screen keeps its actions, which still fade and remove it.
void toastMgr::clear() {
    queue.clear();
    cooldown = 0.0f;
    scheduler()->unschedule(kScheduleKey, this);
}

void toastMgr::onSchedule(float dt) {
    if (queue.empty()) {
        scheduler()->unschedule(kScheduleKey, this);
        return;
    }
    // Counted here as well as ended by the toast's actions, so the queue moves on even if the
    // scene is replaced and those actions never finish.
    if (cooldown > 0.0f) {
        cooldown -= dt;
        return;
    }
    qz::Scene* scene = qz::Director::getInstance()->getRunningScene();
    if (scene == nullptr || scene->getChildrenCount() == 0) {
        return;  // nothing to show it on yet; try again next frame
    }
    showNext();
}

void toastMgr::showNext() {
    qz::Scene* scene = qz::Director::getInstance()->getRunningScene();
    // Copied, because pop_front() destroys the entry. onSchedule() has made sure that the queue is
    // not empty and that a scene is running.
    const ToastMessageData entry = queue.front();
    queue.pop_front();
    cooldown = entry.duration;
    const unsigned serial = ++shown_;

    const qz::Size visible = qz::Director::getInstance()->getVisibleSize();
    qz::Label* label = qz::Label::createWithSystemFont(
        entry.text, kToastFont, static_cast<float>(entry.fontSize), {}, qz::TextHAlignment::Center);
    label->setAnchorPoint({0.5f, 0.5f});
    label->setColor(entry.colour);
    label->enableShadow(qz::Color4B(0, 0, 0, 255), qz::Size(2, -2));
    const float maxWidth = visible.width - kSideMargin;
    // Height 0 lets the label grow with its lines once the width is fixed; the size is read only
    // afterwards, so the box fits the wrapped text.
    if (label->getContentSize().width > maxWidth) {
        label->setDimensions(maxWidth, 0);
    }
    const qz::Size text = label->getContentSize();

    qz::Scale9Sprite* box = qz::Scale9Sprite::createWithSpriteFrameName("toast_box", qz::Rect(8, 8, 8, 8));
    qz::Node* holder = box;
    if (holder == nullptr) {
        holder = qz::Node::create();  // no picture: the text alone
    }
    // Anchored at its bottom edge, so a toast of several lines grows upwards, away from the
    // buttons.
    holder->setAnchorPoint({0.5f, 0.0f});
    holder->setContentSize({text.width + kBoxPadding, text.height + kBoxPadding});
    // Clear of the screen's bottom row of buttons: a toast over them would
    // hide the very buttons the player needs next.
    float bottom = static_cast<float>(AdsManager::getInstance()->getAdsHeight()) + kBottomGap;
    if (const _baseSceneLayer* screen = _baseSceneLayer::_pCurBaseSceneLayer) {
        bottom = std::max(bottom, screen->bottomButtonsTop() + kAboveButtonsGap);
    }
    holder->setPosition(visible.width / 2, bottom);
    // Lets the fades of the holder take the label with them.
    holder->setCascadeOpacityEnabled(true);
    holder->setOpacity(0);
    label->setPosition((text.width + kBoxPadding) / 2, (text.height + kBoxPadding) / 2);
    holder->addChild(label, 1);
    scene->addChild(holder, kToastZ);

    const float hold = entry.duration - 2 * kFadeSeconds;
    holder->runAction(qz::Sequence::create({qz::FadeIn::create(kFadeSeconds), qz::DelayTime::create(hold),
                                            qz::FadeOut::create(kFadeSeconds),
                                            // Only while it is still the latest toast: a late end must not
                                            // cut the wait of the next one.
                                            qz::CallFunc::create([this, serial] {
                                                if (serial == shown_) {
                                                    cooldown = 0.0f;
                                                }
                                            }),
                                            qz::RemoveSelf::create()}));
}
