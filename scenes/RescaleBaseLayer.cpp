/*
 * Moves one shared back_effect, held by GameManager, from screen to screen. A layer takes it up on
 * entering and lets it go on leaving; under reduced motion, showBackground() lets it go at once.
 */
#include "scenes/RescaleBaseLayer.h"

#include "engine/platform/Accessibility.h"
#include "game/GameManager.h"
#include "toolkit/back_effect.h"

namespace {

back_effect* sharedBackEffect() {
    GameManager* manager = GameManager::getInstance();
    manager->recreateBackEffect();
    // The cast gives null when the manager holds no back_effect, which is why callers test the
    // result.
    return dynamic_cast<back_effect*>(manager->backEffect);
}

}  // namespace

RescaleBaseLayer* RescaleBaseLayer::create() {
    return qz::createAutoreleased<RescaleBaseLayer>();
}

bool RescaleBaseLayer::init() {
    return _baseSceneLayer::init();
}

void RescaleBaseLayer::onEnter() {
    _baseSceneLayer::onEnter();
    showBackground();
}

void RescaleBaseLayer::showBackground() {
    // With reduced motion the screen has no drifting background.
    if (qz::Accessibility::getInstance()->reducedMotion()) {
        // Reads the field directly, so that recreateBackEffect() is not run merely to let the
        // effect go.
        if (auto* effect = dynamic_cast<back_effect*>(GameManager::getInstance()->backEffect)) {
            effect->leaveLayer(this);
        }
        return;
    }
    if (back_effect* effect = sharedBackEffect()) {
        effect->continueParticle(this);
    }
}

void RescaleBaseLayer::onExit() {
    if (auto* effect = dynamic_cast<back_effect*>(GameManager::getInstance()->backEffect)) {
        effect->leaveLayer(this);
    }
    _baseSceneLayer::onExit();
}
