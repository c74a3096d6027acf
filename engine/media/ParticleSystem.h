// A particle effect as a node: the emitter of a property-list file, drawn as
// one textured quad per particle around the node's position. Particles live
// in the node's own space and the node restarts its per-frame update each
// time it enters the stage, so the effect keeps running when it is moved
// from one parent to another.
#pragma once

#include <memory>
#include <string>

#include "engine/media/ParticleEmitter.h"
#include "engine/nodes/Node.h"

namespace qz {

class Texture2D;

class ParticleSystem : public Node {
  public:
    // Null when the file is missing or malformed. A missing texture is not
    // fatal: the particles are then drawn as soft squares of their colour.
    static ParticleSystem* create(const std::string& plistFile);
    static ParticleSystem* createWithConfig(const ParticleConfig& config);
    bool initWithFile(const std::string& plistFile);
    bool initWithConfig(const ParticleConfig& config);
    ~ParticleSystem() override;

    // Takes the effect out of its parent without stopping it and adds it to
    // `parent` at z (retaining it across the move).
    void moveToParent(Node* parent, int z);

    void update(float dt) override;
    void onEnter() override;
    void draw(Renderer& renderer, const AffineTransform& world, std::uint8_t opacity) override;

    void stopSystem();
    void resetSystem();
    bool isActive() const;
    std::size_t getParticleCount() const;
    const ParticleEmitter* emitter() const { return emitter_.get(); }
    // The particles' picture (shared through the texture cache), or null.
    Texture2D* getTexture() const { return texture_; }
    // An ambient effect (a background) is drawn at a lower frame rate when
    // nothing else on the screen moves (see Renderer).
    void setAmbient(bool on) { ambient_ = on; }
    bool isAmbient() const { return ambient_; }
    // A frozen effect keeps its particles where they are and stops moving
    // them: it draws the same every frame, so a still screen draws nothing.
    void setFrozen(bool on) { frozen_ = on; }
    bool isFrozen() const { return frozen_; }

    ParticleSystem();

  private:
    std::unique_ptr<ParticleEmitter> emitter_;
    Texture2D* texture_ = nullptr;
    bool ambient_ = false;
    bool frozen_ = false;
};

}  // namespace qz
