#include "toolkit/back_effect.h"

#include "engine/drawing/Texture2D.h"

back_effect* back_effect::create(const std::string& plistFile) {
    auto* effect = new back_effect();
    if (!effect->initWithFile(plistFile)) {
        delete effect;
        return nullptr;
    }
    // It drifts behind every screen: drawn at the background's slower pace.
    effect->setAmbient(true);
    // Its disc is a smooth gradient drawn at about its own size, where an
    // unsmoothed lookup looks the same. On a machine without a GPU the
    // smoothed one costs the software rasteriser four lookups a pixel, and
    // the discs are most of the pixels an idle screen redraws.
    if (qz::Texture2D* disc = effect->getTexture()) {
        disc->setAliasTexParameters();
    }
    effect->autorelease();
    return effect;
}

void back_effect::continueParticle(qz::Node* layer) {
    if (layer == nullptr) {
        return;
    }
    moveToParent(layer, 0);
}

void back_effect::leaveLayer(qz::Node* layer) {
    // The next screen enters before the last one exits, so by then the effect
    // usually belongs to the new screen and must stay there.
    if (layer == nullptr || getParent() != layer) {
        return;
    }
    retain();
    removeFromParentAndCleanup(false);
    // Off stage the update is paused; entering the next screen restarts it.
    release();
}
