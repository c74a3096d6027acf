// Actions change a node over time. An action runs on one node at a time; the
// action manager owns running actions and steps them once a frame with the
// frame's dt, so an action of duration d ends on the frame where the summed
// dt reaches d (no frame is skipped or added).
#pragma once

#include "engine/platform/Ref.h"

namespace qz {

class Node;

class Action : public Ref {
  public:
    static constexpr int kInvalidTag = -1;

    virtual void startWithTarget(Node* target);
    // Called once when the action ends or is stopped; the target is cleared.
    virtual void stop();
    virtual bool isDone() const { return true; }
    // Advances by dt seconds.
    virtual void step(float dt) = 0;
    // Applies the state at time fraction t in [0, 1].
    virtual void update(float t) {}

    Node* getTarget() const { return target_; }
    // The node the action was started on, kept after stop for the manager.
    Node* getOriginalTarget() const { return originalTarget_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

  protected:
    Action() = default;
    Node* target_ = nullptr;
    Node* originalTarget_ = nullptr;
    int tag_ = kInvalidTag;
};

class FiniteTimeAction : public Action {
  public:
    float getDuration() const { return duration_; }

  protected:
    float duration_ = 0.0f;
};

// An action that spreads update(t) over its duration.
class ActionInterval : public FiniteTimeAction {
  public:
    bool initWithDuration(float duration);
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    float getElapsed() const { return elapsed_; }

  protected:
    float elapsed_ = 0.0f;
};

// An action that happens at once, in its first step.
class ActionInstant : public FiniteTimeAction {
  public:
    void startWithTarget(Node* target) override;
    void step(float dt) override { update(1.0f); }
    bool isDone() const override { return done_; }
    // Runs execute() once per start, however often update(1) is called.
    void update(float t) override;

  protected:
    virtual void execute() = 0;

  private:
    bool done_ = false;
};

// Repeats an interval action until stopped; the time that overshoots the end
// of one round carries into the next.
class RepeatForever : public ActionInterval {
  public:
    static RepeatForever* create(ActionInterval* action);
    bool init(ActionInterval* action);
    ~RepeatForever() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return false; }

  private:
    ActionInterval* inner_ = nullptr;
};

}  // namespace qz
