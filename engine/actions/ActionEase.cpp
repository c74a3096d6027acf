/*
 * Runs an inner interval action on a bent clock. The wrapper's own step() counts the time, and
 * update() passes the curve's value straight to the inner action's update(), bypassing the inner
 * step(). Start and stop reach both actions, so the inner one has its target while it is updated.
 */
#include "engine/actions/ActionEase.h"

#include <cmath>

namespace qz {

bool ActionEase::init(ActionInterval* action) {
    if (action == nullptr) {
        return false;
    }
    inner_ = action;
    inner_->retain();
    // The duration is copied here, so the wrapper lasts as long as the inner action did at this
    // moment.
    return initWithDuration(action->getDuration());
}

ActionEase::~ActionEase() {
    if (inner_ != nullptr) {
        inner_->release();
    }
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ActionEase::stop() {
    inner_->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t) {
    inner_->update(ease(t));
}

namespace easing {

// Four parabolas of equal steepness, each shifted to its own low point. At t = 0.5 the second
// applies: t becomes about -0.0455 and the result is 0.015625 + 0.75 = 0.765625.
float bounceOut(float t) {
    if (t < 1.0f / 2.75f) {
        return 7.5625f * t * t;
    }
    if (t < 2.0f / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

float bounceIn(float t) {
    return 1.0f - bounceOut(1.0f - t);
}

float bounceInOut(float t) {
    return t < 0.5f ? bounceIn(t * 2.0f) * 0.5f : bounceOut(t * 2.0f - 1.0f) * 0.5f + 0.5f;
}

float easeIn(float t, float rate) {
    return std::pow(t, rate);
}

float easeOut(float t, float rate) {
    return 1.0f - std::pow(1.0f - t, rate);
}

float easeInOut(float t, float rate) {
    t *= 2.0f;
    return t < 1.0f ? 0.5f * std::pow(t, rate) : 1.0f - 0.5f * std::pow(2.0f - t, rate);
}

float sineOut(float t) {
    return std::sin(t * 1.57079632679f);
}

}  // namespace easing

float EaseBounceIn::ease(float t) const {
    return easing::bounceIn(t);
}
float EaseBounceOut::ease(float t) const {
    return easing::bounceOut(t);
}
float EaseBounceInOut::ease(float t) const {
    return easing::bounceInOut(t);
}
float EaseSineOut::ease(float t) const {
    return easing::sineOut(t);
}

}  // namespace qz
