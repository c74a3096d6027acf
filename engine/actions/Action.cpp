#include "engine/actions/Action.h"

#include <algorithm>

namespace qz {

namespace {
// Summed frame times drift by a few ulps; within this an action counts as
// ended so that 30 frames of 1/60 s end a 0.5 s action on the 30th frame.
constexpr float kTimeEpsilon = 1e-5f;
}  // namespace

void Action::startWithTarget(Node* target) {
    target_ = target;
    originalTarget_ = target;
}

void Action::stop() {
    target_ = nullptr;
}

bool ActionInterval::initWithDuration(float duration) {
    duration_ = std::max(0.0f, duration);
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0.0f;
}

void ActionInterval::step(float dt) {
    elapsed_ += dt;
    float t = 1.0f;
    if (duration_ > 0.0f && elapsed_ + kTimeEpsilon < duration_) {
        t = std::clamp(elapsed_ / duration_, 0.0f, 1.0f);
    }
    update(t);
}

bool ActionInterval::isDone() const {
    return elapsed_ + kTimeEpsilon >= duration_;
}

void ActionInstant::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    done_ = false;
}

void ActionInstant::update(float t) {
    if (!done_ && target_ != nullptr) {
        done_ = true;
        execute();
    }
}

RepeatForever* RepeatForever::create(ActionInterval* action) {
    return createAutoreleased<RepeatForever>(action);
}

bool RepeatForever::init(ActionInterval* action) {
    if (action == nullptr) {
        return false;
    }
    inner_ = action;
    inner_->retain();
    return true;
}

RepeatForever::~RepeatForever() {
    if (inner_ != nullptr) {
        inner_->release();
    }
}

void RepeatForever::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    inner_->stop();
    ActionInterval::stop();
}

void RepeatForever::step(float dt) {
    Node* target = target_;
    inner_->step(dt);
    if (target_ == nullptr) {
        return;  // stopped from inside the round (a call that stops actions)
    }
    // A round may be shorter than a frame; bound the rounds per frame so a
    // zero-length round cannot spin.
    for (int rounds = 0; inner_->isDone() && rounds < 64; ++rounds) {
        const float overshoot = std::max(0.0f, inner_->getElapsed() - inner_->getDuration());
        inner_->stop();
        inner_->startWithTarget(target);
        if (overshoot <= kTimeEpsilon || inner_->getDuration() <= 0.0f) {
            break;
        }
        inner_->step(overshoot);
        if (target_ == nullptr) {
            return;
        }
    }
}

}  // namespace qz
