#include "engine/nodes/Transition.h"

#include <algorithm>
#include <cmath>

#include "engine/Director.h"
#include "engine/drawing/Renderer.h"
#include "engine/input/EventDispatcher.h"
#include "engine/platform/Accessibility.h"

namespace qz {

bool TransitionScene::init(float duration, Scene* scene) {
    if (scene == nullptr || !Scene::init()) {
        return false;
    }
    duration_ = std::max(0.0f, duration);
    in_ = scene;
    in_->retain();
    out_ = Director::getInstance()->getRunningScene();
    if (out_ == in_) {
        out_ = nullptr;  // replacing a scene with itself: nothing to fade out
    }
    if (out_ != nullptr) {
        out_->retain();
    }
    return true;
}

TransitionScene::~TransitionScene() {
    if (in_ != nullptr) {
        in_->release();
    }
    if (out_ != nullptr) {
        out_->release();
    }
}

float TransitionScene::progress() const {
    return duration_ > 0.0f ? std::min(1.0f, elapsed_ / duration_) : 1.0f;
}

void TransitionScene::onEnter() {
    Scene::onEnter();
    Director::getInstance()->getEventDispatcher()->setEnabled(false);
    if (out_ != nullptr) {
        out_->onExitTransitionDidStart();
    }
    // Fading a scene into itself: it is on stage already and must not be
    // entered twice.
    if (!in_->isRunning()) {
        in_->onEnter();
    }
    schedule(
        [this](float dt) {
            elapsed_ += dt;
            if (elapsed_ + 1e-5f >= duration_) {
                finish();
            }
        },
        "transition");
}

void TransitionScene::finish() {
    if (finished_) {
        return;
    }
    elapsed_ = duration_;
    unschedule("transition");
    // A newer transition took the stage from this one and shows it as its
    // outgoing scene; handing over now would replace that newer one. It
    // exits this transition, and with it this incoming scene, when it ends.
    if (Director::getInstance()->getRunningScene() != this) {
        return;
    }
    finished_ = true;
    Director::getInstance()->replaceScene(in_);
}

void TransitionScene::onExit() {
    Scene::onExit();
    Director::getInstance()->getEventDispatcher()->setEnabled(true);
    if (out_ != nullptr) {
        out_->onExit();
        // A scene pushed over stays on the stack and comes back on pop with
        // its timers and actions; only a replaced one is cleaned up.
        if (!Director::getInstance()->isSceneInStack(out_)) {
            out_->cleanup();
        }
        out_->release();
        out_ = nullptr;
    }
    if (finished_) {
        in_->onEnterTransitionDidFinish();
    } else {
        // Replaced before the end: the incoming scene never took the stage.
        in_->onExit();
    }
}

void TransitionScene::cleanup() {
    Scene::cleanup();
    if (!finished_ && in_ != nullptr) {
        in_->cleanup();
    }
}

TransitionFade* TransitionFade::create(float duration, Scene* scene, const Color3B& color) {
    // With reduced motion a fade is a cut.
    return createAutoreleased<TransitionFade>(motionSeconds(duration), scene, color);
}

bool TransitionFade::init(float duration, Scene* scene, const Color3B& color) {
    fadeColor_ = color;
    return TransitionScene::init(duration, scene);
}

void TransitionFade::visit(Renderer& renderer, const AffineTransform& parentWorld, std::uint8_t parentOpacity,
                           const Color3B& parentColor) {
    const float t = progress();
    Scene* shown = t < 0.5f ? out_ : in_;
    const float cover = t < 0.5f ? t * 2.0f : (1.0f - t) * 2.0f;
    if (shown != nullptr) {
        shown->visit(renderer, parentWorld, parentOpacity, parentColor);
    }
    const Size size = getContentSize();
    // Without an outgoing scene the first half is the plain colour.
    const float alpha = shown == nullptr ? 1.0f : std::clamp(cover, 0.0f, 1.0f);
    renderer.drawSolidQuad(parentWorld, Rect(0, 0, size.width, size.height),
                           Color4B(fadeColor_, static_cast<std::uint8_t>(std::lround(alpha * 255.0f))));
}

}  // namespace qz
