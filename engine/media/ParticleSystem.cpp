/*
 * Puts a particle emitter into the scene tree. A factory builds the node, and its init creates the
 * emitter, takes the texture from the shared cache and prewarms the effect. From then on update
 * advances the emitter unless the effect is frozen, and draw reads the same particle list and
 * emits one quad for each visible particle. The emitter exists only once init has got past the
 * base node, so the methods that use it check for null first.
 */
#include "engine/media/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/Director.h"
#include "engine/drawing/Renderer.h"
#include "engine/drawing/Texture2D.h"
#include "engine/drawing/TextureCache.h"

namespace qz {

namespace {

std::uint8_t toByte(float v) {
    // Clamping comes before scaling because a value outside 0 to 1 would not fit the byte.
    // Rounding takes 0.5 to 127.5 and then to 128.
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f));
}

}  // namespace

ParticleSystem::ParticleSystem() = default;

ParticleSystem::~ParticleSystem() {
    if (texture_ != nullptr)
        texture_->release();
}

ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
    auto* p = new ParticleSystem();
    if (!p->initWithFile(plistFile)) {
        // A node that failed init has not been handed to autorelease, so it is deleted directly.
        delete p;
        return nullptr;
    }
    p->autorelease();
    return p;
}

ParticleSystem* ParticleSystem::createWithConfig(const ParticleConfig& config) {
    auto* p = new ParticleSystem();
    if (!p->initWithConfig(config)) {
        delete p;
        return nullptr;
    }
    p->autorelease();
    return p;
}

bool ParticleSystem::initWithFile(const std::string& plistFile) {
    ParticleConfig config;
    if (!ParticleConfig::load(plistFile, config))
        return false;
    return initWithConfig(config);
}

bool ParticleSystem::initWithConfig(const ParticleConfig& config) {
    if (!Node::init())
        return false;
    emitter_ = std::make_unique<ParticleEmitter>(config);
    if (!config.texturePath.empty()) {
        texture_ = Director::getInstance()->getTextureCache()->addImage(config.texturePath);
        if (texture_ != nullptr)
            texture_->retain();
    }
    // Runs after the emitter exists and before the first update or draw.
    emitter_->prewarm();
    return true;
}

void ParticleSystem::moveToParent(Node* parent, int z) {
    if (parent == nullptr || parent == getParent())
        return;
    // Removal may drop the last reference, so this one keeps the node alive until the new parent
    // holds it. Passing false below skips the cleanup.
    retain();
    removeFromParentAndCleanup(false);
    parent->addChild(this, z);
    release();
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    // A move with cleanup stopped the update; entering again restarts it.
    scheduleUpdateWithPriority(1);
}

void ParticleSystem::update(float dt) {
    if (emitter_ && !frozen_)
        emitter_->update(dt);
}

void ParticleSystem::stopSystem() {
    if (emitter_)
        emitter_->stopEmitting();
}

void ParticleSystem::resetSystem() {
    if (emitter_)
        emitter_->resetSystem();
}

bool ParticleSystem::isActive() const {
    return emitter_ && emitter_->isActive();
}

std::size_t ParticleSystem::getParticleCount() const {
    return emitter_ ? emitter_->particles().size() : 0;
}

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& world, std::uint8_t opacity) {
    if (!emitter_)
        return;
    const BlendMode blend = emitter_->config().blendAdditive ? BlendMode::Additive : BlendMode::Alpha;
    // Same corner order as the quad below: the low-y pair takes v = 1 and the high-y pair v = 0,
    // so v runs against the node's y axis.
    static const Vec2 uv[4] = {{0.f, 1.f}, {1.f, 1.f}, {0.f, 0.f}, {1.f, 0.f}};
    // Node opacity scales only the particle's alpha: opacity 128 with alpha 0.5 gives about 0.251,
    // which becomes 64.
    const float nodeAlpha = opacity / 255.f;
    if (ambient_)
        renderer.beginAmbient();
    for (const Particle& p : emitter_->particles()) {
        float half = p.size() * 0.5f;
        if (half <= 0.f)
            continue;
        ParticleColor c = p.color();
        Color4B colour{toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a * nodeAlpha)};
        // Tested after rounding, so an alpha too faint for one step of 255 costs no quad.
        if (colour.a == 0)
            continue;
        if (texture_ != nullptr) {
            const Vec2 corners[4] = {{p.x - half, p.y - half},
                                     {p.x + half, p.y - half},
                                     {p.x - half, p.y + half},
                                     {p.x + half, p.y + half}};
            renderer.drawTexturedQuad(texture_, world, corners, uv, colour, blend);
        } else {
            renderer.drawSolidQuad(world, Rect{p.x - half, p.y - half, 2.f * half, 2.f * half}, colour,
                                   blend);
        }
    }
    if (ambient_)
        renderer.endAmbient();
}

}  // namespace qz
