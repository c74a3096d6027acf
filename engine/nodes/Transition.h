// Scene changes with a visual passage. A transition is a scene that shows the
// outgoing scene, then the incoming one, and finally replaces itself with the
// incoming scene. Input is off while it runs.
#pragma once

#include "engine/nodes/Scene.h"

namespace qz {

class TransitionScene : public Scene {
  public:
    using Scene::init;
    bool init(float duration, Scene* scene);
    ~TransitionScene() override;

    Scene* getInScene() const { return in_; }
    Scene* getOutScene() const { return out_; }
    float getDuration() const { return duration_; }

    void onEnter() override;
    void onExit() override;
    void cleanup() override;

  protected:
    // Fraction of the duration passed, 0 to 1.
    float progress() const;
    void finish();

    Scene* in_ = nullptr;
    Scene* out_ = nullptr;
    float duration_ = 0.0f;
    float elapsed_ = 0.0f;
    bool finished_ = false;
};

// Fades the outgoing scene to a colour (black by default) over the first
// half, then the incoming scene in from it over the second.
class TransitionFade : public TransitionScene {
  public:
    static TransitionFade* create(float duration, Scene* scene, const Color3B& color = Color3B::black());
    using TransitionScene::init;
    bool init(float duration, Scene* scene, const Color3B& color);
    void visit(Renderer& renderer, const AffineTransform& parentWorld, std::uint8_t parentOpacity,
               const Color3B& parentColor) override;

  private:
    Color3B fadeColor_;
};

}  // namespace qz
