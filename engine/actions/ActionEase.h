// Easing: an action wrapper that bends the time curve of its inner action.
#pragma once

#include "engine/actions/Action.h"

namespace qz {

// Holds a retained inner action from init() until destruction. Subclasses supply only the curve;
// the timing comes from ActionInterval, and the inner action must not be stepped separately while
// it is wrapped.
class ActionEase : public ActionInterval {
  public:
    bool init(ActionInterval* action);
    ~ActionEase() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

  protected:
    // Maps the linear time fraction to the one the inner action sees. It is const and depends on t
    // alone (plus a fixed rate), so a frame of any length gives the right state.
    virtual float ease(float t) const = 0;
    ActionInterval* inner_ = nullptr;
};

// Pure easing curves on [0, 1], shared by the wrappers and testable alone.
namespace easing {
float bounceOut(float t);
float bounceIn(float t);
float bounceInOut(float t);
float easeIn(float t, float rate);
float easeOut(float t, float rate);
float easeInOut(float t, float rate);
float sineOut(float t);
}  // namespace easing

// Declares a wrapper whose curve is the only thing it adds. Each name used here needs a matching
// ease() definition in ActionEase.cpp.
#define QZ_DECLARE_EASE(Name)                                                                    \
    class Name : public ActionEase {                                                             \
      public:                                                                                    \
        static Name* create(ActionInterval* action) { return createAutoreleased<Name>(action); } \
                                                                                                 \
      protected:                                                                                 \
        float ease(float t) const override;                                                      \
    };

QZ_DECLARE_EASE(EaseBounceIn)
QZ_DECLARE_EASE(EaseBounceOut)
QZ_DECLARE_EASE(EaseBounceInOut)
QZ_DECLARE_EASE(EaseSineOut)
#undef QZ_DECLARE_EASE

// Power curves: t^rate and its mirror images.
class EaseRate : public ActionEase {
  public:
    // Hides the one-argument init() of ActionEase, so a rate has to be given. A null action still
    // makes it return false.
    bool init(ActionInterval* action, float rate) {
        rate_ = rate;
        return ActionEase::init(action);
    }

  protected:
    // The exponent of the curve: 1 leaves the time linear, and larger values bend it more.
    float rate_ = 2.0f;
};

// With rate 2 the inner action is at 0.25 when half the time has gone: a slow start.
class EaseIn : public EaseRate {
  public:
    static EaseIn* create(ActionInterval* action, float rate) {
        return createAutoreleased<EaseIn>(action, rate);
    }

  protected:
    float ease(float t) const override { return easing::easeIn(t, rate_); }
};

// With rate 2 the inner action is already at 0.75 at half time: a slow end.
class EaseOut : public EaseRate {
  public:
    static EaseOut* create(ActionInterval* action, float rate) {
        return createAutoreleased<EaseOut>(action, rate);
    }

  protected:
    float ease(float t) const override { return easing::easeOut(t, rate_); }
};

// Joins both halves at 0.5. With rate 2, t = 0.75 gives 1 - 0.5 * 0.25 = 0.875.
class EaseInOut : public EaseRate {
  public:
    static EaseInOut* create(ActionInterval* action, float rate) {
        return createAutoreleased<EaseInOut>(action, rate);
    }

  protected:
    float ease(float t) const override { return easing::easeInOut(t, rate_); }
};

}  // namespace qz
