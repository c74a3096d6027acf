/*
 * Turns a time fraction into node state. The simple actions record the node's value when they
 * start and compute each state from that value and t, so rounding does not build up over frames.
 * Sequence and Repeat pass the fraction on: they start, update and stop their inner actions
 * themselves and do not call the inner step(). After finishing an inner action they read target_
 * again, since a callback may have stopped the whole composite.
 */
#include "engine/actions/ActionIntervals.h"

#include <algorithm>
#include <cmath>

#include "engine/nodes/Node.h"

namespace qz {

namespace {

float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

std::uint8_t lerpByte(std::uint8_t a, std::uint8_t b, float t) {
    // Rounds to the nearest value: 255 to 0 at t = 0.5 is 127.5, stored as 128. The result fits a
    // byte as long as t stays in [0, 1].
    return static_cast<std::uint8_t>(std::lround(lerp(a, b, t)));
}

// A no-op that pads a one-element sequence.
class NoAction : public ActionInstant {
  public:
    static NoAction* create() { return createAutoreleased<NoAction>(); }
    bool init() { return true; }

  protected:
    void execute() override {}
};

}  // namespace

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    return createAutoreleased<MoveBy>(duration, delta);
}

bool MoveBy::init(float duration, const Vec2& delta) {
    delta_ = delta;
    return initWithDuration(duration);
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void MoveBy::update(float t) {
    if (target_ != nullptr) {
        // Sets an absolute position, so a change made to it elsewhere during the move is
        // overwritten on the next update.
        target_->setPosition(start_ + delta_ * t);
    }
}

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    return createAutoreleased<MoveTo>(duration, position);
}

bool MoveTo::init(float duration, const Vec2& position) {
    end_ = position;
    return initWithDuration(duration);
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    // Must follow the base call, which reads start_. Working out the delta at each start lets the
    // same action run again from another place.
    delta_ = end_ - start_;
}

ScaleTo* ScaleTo::create(float duration, float sx, float sy) {
    return createAutoreleased<ScaleTo>(duration, sx, sy);
}

bool ScaleTo::init(float duration, float sx, float sy) {
    endX_ = sx;
    endY_ = sy;
    return initWithDuration(duration);
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
    if (target_ != nullptr) {
        target_->setScale(lerp(startX_, endX_, t), lerp(startY_, endY_, t));
    }
}

ScaleBy* ScaleBy::create(float duration, float sx, float sy) {
    auto* action = createAutoreleased<ScaleBy>(duration, sx, sy);
    // ScaleTo::init() knows only end values, so the factors are stored after creation, and only if
    // it succeeded.
    if (action != nullptr) {
        action->byX_ = sx;
        action->byY_ = sy;
    }
    return action;
}

void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    // Replaces the end values on each start: a node at scale 2 with factor 1.5 goes to 3, and a
    // second run starts from there.
    endX_ = startX_ * byX_;
    endY_ = startY_ * byY_;
}

RotateTo* RotateTo::create(float duration, float degrees) {
    return createAutoreleased<RotateTo>(duration, degrees);
}

bool RotateTo::init(float duration, float degrees) {
    end_ = degrees;
    return initWithDuration(duration);
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = std::fmod(target->getRotation(), 360.0f);
    diff_ = std::fmod(end_ - start_, 360.0f);
    // A difference beyond half a turn goes the other way. From 350 to 10 degrees, diff_ is -340
    // and becomes 20, so the node turns from 350 to 370, which is the same angle as 10.
    if (diff_ > 180.0f) {
        diff_ -= 360.0f;
    } else if (diff_ < -180.0f) {
        diff_ += 360.0f;
    }
}

void RotateTo::update(float t) {
    if (target_ != nullptr) {
        target_->setRotation(start_ + diff_ * t);
    }
}

RotateBy* RotateBy::create(float duration, float degrees) {
    return createAutoreleased<RotateBy>(duration, degrees);
}

bool RotateBy::init(float duration, float degrees) {
    delta_ = degrees;
    return initWithDuration(duration);
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // The angle is not reduced here, so a delta of 720 makes two full turns.
    start_ = target->getRotation();
}

void RotateBy::update(float t) {
    if (target_ != nullptr) {
        target_->setRotation(start_ + delta_ * t);
    }
}

FadeTo* FadeTo::create(float duration, std::uint8_t opacity) {
    return createAutoreleased<FadeTo>(duration, opacity);
}

bool FadeTo::init(float duration, std::uint8_t opacity) {
    to_ = opacity;
    return initWithDuration(duration);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getOpacity();
}

void FadeTo::update(float t) {
    if (target_ != nullptr) {
        target_->setOpacity(lerpByte(from_, to_, t));
    }
}

TintTo* TintTo::create(float duration, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return createAutoreleased<TintTo>(duration, Color3B(r, g, b));
}

bool TintTo::init(float duration, const Color3B& to) {
    to_ = to;
    return initWithDuration(duration);
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getColor();
}

void TintTo::update(float t) {
    if (target_ != nullptr) {
        target_->setColor(
            {lerpByte(from_.r, to_.r, t), lerpByte(from_.g, to_.g, t), lerpByte(from_.b, to_.b, t)});
    }
}

Blink* Blink::create(float duration, int times) {
    return createAutoreleased<Blink>(duration, times);
}

bool Blink::init(float duration, int times) {
    // update() divides by times_, so zero must not get through.
    if (times < 1) {
        return false;
    }
    times_ = times;
    return initWithDuration(duration);
}

void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    originalVisible_ = target->isVisible();
}

void Blink::stop() {
    // The visibility has to be restored before the base stop() clears target_.
    if (target_ != nullptr) {
        target_->setVisible(originalVisible_);
    }
    ActionInterval::stop();
}

void Blink::update(float t) {
    // When this action is stepped directly, its last step finds isDone() true and leaves the
    // visibility to stop().
    if (target_ == nullptr || isDone()) {
        return;
    }
    const float slice = 1.0f / static_cast<float>(times_);
    const float m = std::fmod(t, slice);
    // With two blinks a slice is 0.5: t = 0.2 is in the first half and hides the node, t = 0.3 is
    // past 0.25 and shows it.
    target_->setVisible(m > slice * 0.5f);
}

DelayTime* DelayTime::create(float duration) {
    return createAutoreleased<DelayTime>(duration);
}

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    std::vector<FiniteTimeAction*> list;
    for (FiniteTimeAction* a : actions) {
        if (a != nullptr) {
            list.push_back(a);
        }
    }
    if (list.empty()) {
        return nullptr;
    }
    if (list.size() == 1) {
        // init() refuses a null part, so a lone action is paired with an empty one of zero length.
        return createWithTwoActions(list[0], NoAction::create());
    }
    // Left-leaning tree: ((a, b), c), ...
    FiniteTimeAction* acc = list[0];
    for (std::size_t i = 1; i < list.size(); ++i) {
        acc = createWithTwoActions(acc, list[i]);
    }
    // The loop has run at least once here, so acc comes from createWithTwoActions() and the cast
    // holds.
    return static_cast<Sequence*>(acc);
}

Sequence* Sequence::createWithTwoActions(FiniteTimeAction* one, FiniteTimeAction* two) {
    return createAutoreleased<Sequence>(one, two);
}

bool Sequence::init(FiniteTimeAction* one, FiniteTimeAction* two) {
    if (one == nullptr || two == nullptr) {
        return false;
    }
    actions_[0] = one;
    actions_[1] = two;
    // Both parts are kept until the destructor releases them. A failed init() returns before
    // storing either, which is why the destructor tests for null.
    one->retain();
    two->retain();
    return initWithDuration(one->getDuration() + two->getDuration());
}

Sequence::~Sequence() {
    for (FiniteTimeAction* a : actions_) {
        if (a != nullptr) {
            a->release();
        }
    }
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // The share of the time that belongs to the first part: 1 s and 3 s give 0.25. If both have
    // zero length it is 0, and the first update() goes straight to the second part.
    split_ = duration_ > 0.0f ? actions_[0]->getDuration() / duration_ : 0.0f;
    last_ = -1;
}

void Sequence::stop() {
    // last_ is -1 until a part starts, and a part without a target has already been stopped.
    if (last_ >= 0 && actions_[last_]->getTarget() != nullptr) {
        actions_[last_]->stop();
    }
    ActionInterval::stop();
}

void Sequence::update(float t) {
    Node* target = target_;
    if (target == nullptr) {
        return;
    }
    int found;
    float local;
    if (t < split_) {
        found = 0;
        // Rescales t to the part's own range. With split_ at 0.25, t = 0.1 is 0.4 of the first
        // part and t = 0.625 is 0.5 of the second.
        local = split_ > 0.0f ? t / split_ : 1.0f;
    } else {
        found = 1;
        // A second part of zero length puts split_ at 1, where the division would be by zero; it
        // gets its end state at once.
        local = split_ >= 1.0f ? 1.0f : (t - split_) / (1.0f - split_);
    }
    if (found == 1 && last_ != 1) {
        // Finish the first part, starting it first when a frame jumped it.
        if (last_ == -1) {
            actions_[0]->startWithTarget(target);
        }
        // Brings the first part to its exact end before the second starts, since the last frame
        // rarely lands on the boundary. The second part then reads its start values from that
        // final state.
        actions_[0]->update(1.0f);
        if (target_ == nullptr) {
            return;  // the first part stopped this sequence
        }
        actions_[0]->stop();
        last_ = 1;
        actions_[1]->startWithTarget(target);
    } else if (found == 0 && last_ == -1) {
        last_ = 0;
        actions_[0]->startWithTarget(target);
    }
    actions_[found]->update(local);
}

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    return createAutoreleased<Repeat>(action, times);
}

bool Repeat::init(FiniteTimeAction* action, unsigned times) {
    if (action == nullptr || times == 0) {
        return false;
    }
    inner_ = action;
    inner_->retain();
    times_ = times;
    return initWithDuration(action->getDuration() * static_cast<float>(times));
}

Repeat::~Repeat() {
    if (inner_ != nullptr) {
        inner_->release();
    }
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    completed_ = 0;
    inner_->startWithTarget(target);
}

void Repeat::stop() {
    if (inner_->getTarget() != nullptr) {
        inner_->stop();
    }
    ActionInterval::stop();
}

void Repeat::update(float t) {
    Node* target = target_;
    if (target == nullptr) {
        return;
    }
    const float scaled = t * static_cast<float>(times_);
    // The small margin counts a round as finished when rounding leaves the product just short,
    // such as 2.99995 for 3. The cap keeps the count within times_.
    const unsigned whole = std::min(times_, static_cast<unsigned>(std::floor(scaled + 1e-4f)));
    // One long frame may finish several rounds. With 3 rounds and t = 0.7, scaled is 2.1: two
    // rounds are completed in turn and the third is then updated to 0.1.
    while (completed_ < whole) {
        inner_->update(1.0f);
        if (target_ == nullptr) {
            return;
        }
        inner_->stop();
        ++completed_;
        // The inner action is not restarted after the last round, so its target stays null and
        // stop() skips it.
        if (completed_ < times_) {
            inner_->startWithTarget(target);
        }
    }
    if (completed_ < times_) {
        // The margin above can put completed_ slightly ahead of scaled; the clamp turns that tiny
        // negative fraction into 0.
        inner_->update(std::clamp(scaled - static_cast<float>(completed_), 0.0f, 1.0f));
    }
}

}  // namespace qz
