#include "puzzle/view/spriteLine.h"

#include "engine/actions/Action.h"
#include "engine/actions/ActionInstants.h"
#include "engine/actions/ActionIntervals.h"
#include "game/GameManager.h"
#include "puzzle/Palette.h"
#include "puzzle/view/SpritePieces.h"

namespace {

constexpr int kTagErrorFlash = 7101;
// The bridge frames are drawn at this fraction of the line scale, which
// makes the deck about one cell wide.
constexpr float kBridgeScale = 0.2474f;
// A bar that runs into a bridge stops at the deck's edge: 0.521 of a pitch.
constexpr float kBarToBridgeEdge = 0.5f * 1.042f;
// The stub from the deck's edge (0.479 of a pitch) to the next cell centre.
constexpr float kStubStart = 0.479f;
constexpr float kStubLength = 0.25f * 1.042f;
constexpr float kBarDotFlashScale = 1.8f;
constexpr float kBridgeDotFlashScale = 1.3f;
constexpr float kFlashGrow = 0.15f;
constexpr float kFlashShrink = 0.5f;
// How far the halves of a horizontal pass over a bridge reach past the
// cell's edge and past its centre, in board units.
constexpr float kHalfOverlap = 1.0f;
// Above the rails (z 3) of the deck.
constexpr int kCapZ = 4;

// Engine rotation (degrees, clockwise) that turns the bar, drawn pointing
// right, towards an exit.
float rotationFor(int dir) {
    switch (dir) {
        case kDirLeft:
            return 180.0f;
        case kDirUp:
            return 270.0f;
        case kDirDown:
            return 90.0f;
        // Right needs no turn, and a missing direction is treated the same way.
        default:
            return 0.0f;
    }
}

// Bridge pieces are null on an ordinary cell, so callers need not ask which kind of cell they
// have.
void show(qz::Node* node, bool visible) {
    if (node != nullptr) {
        node->setVisible(visible);
    }
}

qz::Color3B errorColor() {
    const Color3B c = errorFlashColor();
    return {c.r, c.g, c.b};
}

void tint(qz::Node* node, qz::Color3B c) {
    if (node != nullptr) {
        node->setColor(c);
    }
}

}  // namespace

spriteLine* spriteLine::getWithCPos(TCELLPOS pos) {
    auto* sprite = new spriteLine();
    sprite->initWithCPos(pos);
    sprite->autorelease();
    return sprite;
}

bool spriteLine::initWithCPos(TCELLPOS pos) {
    boardview::initWithFrameName(this, "nullimage");
    pos_ = pos;
    // The measures are read once here, so a sprite must be created after the game manager's cell
    // sizes are fixed.
    lineScale_ = boardview::lineScale();
    halfPitch_ = boardview::halfPitch();
    pitch_ = boardview::cellPitch();
    setPosition(GameManager::getInstance()->getScreenPos(pos));
    const qz::Vec2 centre = boardview::centreOf(this);

    barDot_ = boardview::frameSprite("bar_dot");
    barDot_->setScale(lineScale_);
    barDot_->setPosition(centre);
    barDot_->setVisible(false);
    addChild(barDot_, 2);

    bar_ = boardview::frameSprite("bar");
    // Anchored at the middle of its left end, the bar starts at the cell's centre and turns about
    // it.
    bar_->setAnchorPoint({0.0f, 0.5f});
    // With a pitch of 60 the scale is 30, and the two-pixel bar becomes 60 long.
    bar_->setScale(halfPitch_, lineScale_);
    bar_->setPosition(centre);
    bar_->setVisible(false);
    addChild(bar_, 1);
    return true;
}

spriteLine::~spriteLine() {
    if (bridgeBack_ != nullptr) {
        // Gives back the reference taken in setBridge(); the deck is a child of this sprite's
        // parent, not of this sprite.
        bridgeBack_->release();
    }
}

const LineRecord& spriteLine::record() const {
    // An unbound sprite reads as an empty cell, so the drawing methods need no test for null.
    static const LineRecord kEmpty;
    return record_ != nullptr ? *record_ : kEmpty;
}

// Brings the pieces in line with the record's kind of cell. It may be called repeatedly, as both
// branches do nothing when the pieces already fit.
void spriteLine::dressBridge() {
    if (record().isBridge()) {
        setBridge();
    } else {
        clearBridge();
    }
}

void spriteLine::setBridge() {
    if (bridgeBack_ != nullptr || getParent() == nullptr) {
        return;
    }
    bridgeBack_ = boardview::frameSprite("bridge_back");
    bridgeBack_->retain();
    bridgeBack_->setPosition(getPosition());
    bridgeBack_->setScale(lineScale_ * kBridgeScale);
    getParent()->addChild(bridgeBack_, getLocalZOrder() + 1);

    auto corner = [this](const char* name, int z) {
        qz::Sprite* piece = boardview::frameSprite(name);
        piece->setAnchorPoint({0.0f, 0.0f});
        piece->setPosition(0.0f, 0.0f);
        bridgeBack_->addChild(piece, z);
        return piece;
    };
    bridgeTop_ = corner("bridge", 3);
    // The halves of a horizontal pass are bars, drawn from the deck's
    // centre exactly as the neighbours' bars are drawn from theirs: the same
    // picture at the same thickness meets them without a step, where a band
    // inside the deck-sized frames would be sampled onto other pixel rows.
    // Each reaches a little past the cell's edge and past the centre, so
    // that the two halves, and two bridges side by side (whose centres are
    // whole pixels, not a pitch apart), overlap instead of leaving a seam.
    const float deck = bridgeBack_->getScale();
    auto half = [this, deck](int dir) {
        qz::Sprite* piece = boardview::frameSprite("bar");
        piece->setAnchorPoint({0.0f, 0.5f});
        const float back = dir == kDirLeft ? kHalfOverlap : -kHalfOverlap;
        piece->setPosition(boardview::centreOf(bridgeBack_) + qz::Vec2(back / deck, 0.0f));
        piece->setRotation(rotationFor(dir));
        piece->setScale((halfPitch_ + 2.0f * kHalfOverlap) * 0.5f / deck, lineScale_ / deck);
        piece->setVisible(false);
        bridgeBack_->addChild(piece, 1);
        return piece;
    };
    bridgeLeft_ = half(kDirLeft);
    bridgeRight_ = half(kDirRight);

    bridgeDot_ = boardview::frameSprite("bridge_dot");
    const float w = bridgeDot_->getContentSize().width;
    bridgeDot_->setPosition(w * 0.5f, w * 0.5f);
    bridgeDot_->setVisible(false);
    bridgeBack_->addChild(bridgeDot_, 2);

    // Over the deck and its rails, the size of the bar dot beside it.
    bridgeCap_ = boardview::frameSprite("bar_dot");
    capScale_ = 1.0f / kBridgeScale;
    bridgeCap_->setScale(capScale_);
    bridgeCap_->setPosition(boardview::centreOf(bridgeBack_));
    bridgeCap_->setVisible(false);
    bridgeBack_->addChild(bridgeCap_, kCapZ);

    bridgeStub_ = boardview::frameSprite("bar");
    bridgeStub_->setAnchorPoint({0.0f, 0.5f});
    bridgeStub_->setScale(pitch_ * kStubLength, lineScale_);
    bridgeStub_->setPosition(boardview::centreOf(this) + qz::Vec2(pitch_ * kStubStart, 0.0f));
    bridgeStub_->setVisible(false);
    addChild(bridgeStub_, 1);
}

void spriteLine::clearBridge() {
    if (bridgeBack_ != nullptr) {
        bridgeBack_->removeFromParent();
        bridgeBack_->release();
    }
    if (bridgeStub_ != nullptr) {
        bridgeStub_->removeFromParent();
    }
    bridgeBack_ = bridgeLeft_ = bridgeRight_ = bridgeDot_ = bridgeTop_ = bridgeStub_ = bridgeCap_ = nullptr;
}

void spriteLine::lineChanged(LineChange change, int dir) {
    switch (change) {
        case LineChange::In:
            // A pass that enters shows through the head display.
            break;
        case LineChange::InBack:
            inBack(dir);
            break;
        case LineChange::SetDir:
            // The direction is not passed on, since the record already holds the new exit.
            showDirSp();
            break;
        case LineChange::OutBack:
            outBack();
            break;
        case LineChange::Cleared:
            removeAllDir();
            break;
    }
}

void spriteLine::setBridgeLineVisible(bool left, bool right, bool dot) {
    show(bridgeLeft_, left);
    show(bridgeRight_, right);
    show(bridgeDot_, dot);
}

void spriteLine::showDirSp() {
    cancelErrorNoti();
    bar_->setVisible(false);
    setBridgeLineVisible(false, false, false);
    show(bridgeCap_, false);
    bar_->setScaleX(halfPitch_);
    const LineRecord& rec = record();
    const int a = rec.newestOutDir();
    if (!rec.isBridge()) {
        if (a != kDirNone) {
            bar_->setRotation(rotationFor(a));
            bar_->setVisible(true);
        }
    } else {
        // The vertical pass is the bar, under the deck; the horizontal one is
        // drawn over the deck by the bridge's own pieces.
        const int b = rec.olderOutDir();
        if (a == kDirUp || b == kDirUp) {
            bar_->setRotation(rotationFor(kDirUp));
            bar_->setVisible(true);
        } else if (a == kDirDown || b == kDirDown) {
            bar_->setRotation(rotationFor(kDirDown));
            bar_->setVisible(true);
        }
        if (isHorizontalDir(a) || isHorizontalDir(b)) {
            setBridgeLineVisible(true, true, true);
        }
    }
    barDot_->setVisible(bar_->isVisible());
}

void spriteLine::outBack() {
    // The stub belongs to a horizontal exit; it stays while one is left.
    if (bridgeStub_ != nullptr && !isHorizontalDir(record().newestOutDir())) {
        bridgeStub_->setVisible(false);
    }
    showDirSp();
}

void spriteLine::inBack(int withdrawnDir) {
    cancelErrorNoti();
    if (isHorizontalDir(withdrawnDir)) {
        setBridgeLineVisible(false, false, false);
    }
    barDot_->setVisible(false);
    show(bridgeCap_, false);
}

void spriteLine::removeAllDir() {
    bar_->setVisible(false);
    barDot_->setVisible(false);
    // showDirSp() does not touch the stub, so it has to be hidden here.
    show(bridgeStub_, false);
    showDirSp();
}

void spriteLine::showDot(int d) {
    cancelErrorNoti();
    barDot_->setVisible(false);
    show(bridgeCap_, false);
    if (!isBridge()) {
        barDot_->setVisible(true);
    } else if (d == kDirRight) {
        show(bridgeDot_, true);
        show(bridgeLeft_, true);
    } else if (d == kDirLeft) {
        show(bridgeDot_, true);
        show(bridgeRight_, true);
    } else {
        // Entered vertically: the end lies under the deck, so it is drawn
        // again on top of it.
        barDot_->setVisible(true);
        show(bridgeCap_, true);
    }
}

void spriteLine::showBridgeOver(int d, bool nextIsBridge) {
    if (isHorizontalDir(d) && nextIsBridge && !isBridge()) {
        // With a pitch of 60 the scale falls from 30 to 15.63, so the bar is 31.26 long and ends
        // at the deck's edge instead of running under it.
        bar_->setScaleX(halfPitch_ * kBarToBridgeEdge);
    }
    // Leaving a bridge for an ordinary cell needs the stub to fill the gap between the deck and
    // the next centre; between two bridges none is shown.
    if (isBridge() && !nextIsBridge && bridgeStub_ != nullptr) {
        const qz::Vec2 centre = boardview::centreOf(this);
        if (d == kDirLeft) {
            // The stub is not turned for an exit to the left. Its left end is put on the next
            // cell's centre, and it runs back from -1 to -0.479 of a pitch, where the deck begins.
            bridgeStub_->setPosition(centre + qz::Vec2(-pitch_, 0.0f));
            bridgeStub_->setVisible(true);
        } else if (d == kDirRight) {
            bridgeStub_->setPosition(centre + qz::Vec2(pitch_ * kStubStart, 0.0f));
            bridgeStub_->setVisible(true);
        }
    }
}

void spriteLine::moveColor(qz::Color3B c) {
    paintPasses(boardview::dimmedColor(c));
}

void spriteLine::changeColor(qz::Color3B c) {
    paintPasses(c);
}

void spriteLine::paintPasses(qz::Color3B c) {
    const LineRecord& rec = record();
    const bool allPieces = rec.passCount < 2 || rec.passColor[0] == rec.passColor[1];
    // With two passes of different colours, only the pieces of the newer
    // pass take the colour: the bar for a vertical pass, the bridge's own
    // pieces for a horizontal one.
    const bool barPieces = allPieces || isVerticalDir(rec.passDir[1]);
    const bool bridgePieces = allPieces || !isVerticalDir(rec.passDir[1]);
    if (barPieces) {
        tint(barDot_, c);
        tint(bar_, c);
        tint(bridgeCap_, c);
    }
    if (bridgePieces) {
        tint(bridgeDot_, c);
        tint(bridgeLeft_, c);
        tint(bridgeRight_, c);
        tint(bridgeStub_, c);
    }
}

void spriteLine::showErrorNoti() {
    const LineRecord& rec = record();
    const bool bridge = rec.isBridge();
    const bool oneHorizontal = rec.passCount == 1 && isHorizontalDir(rec.passDir[0]);
    const bool oneVertical = rec.passCount == 1 && isVerticalDir(rec.passDir[0]);
    const bool flashBar = rec.passCount == 0 || (bridge && oneHorizontal);
    const bool flashBridge = bridge && bridgeDot_ != nullptr && (rec.passCount == 0 || oneVertical);
    if (flashBar) {
        barDot_->stopActionByTag(kTagErrorFlash);
        barDot_->setColor(errorColor());
        barDot_->setVisible(true);
        qz::Action* flash = barDot_->runAction(qz::Sequence::create(
            {qz::ScaleTo::create(kFlashGrow, kBarDotFlashScale), qz::ScaleTo::create(kFlashShrink, 0.0f),
             qz::CallFunc::create([this] { completeErrorNoti(); })}));
        flash->setTag(kTagErrorFlash);
        if (bridgeCap_ != nullptr) {
            // The same flash over the deck, at the same size on the screen.
            bridgeCap_->stopActionByTag(kTagErrorFlash);
            bridgeCap_->setColor(errorColor());
            bridgeCap_->setVisible(true);
            qz::Action* capFlash = bridgeCap_->runAction(qz::Sequence::create(
                {qz::ScaleTo::create(kFlashGrow, kBarDotFlashScale / bridgeBack_->getScale()),
                 qz::ScaleTo::create(kFlashShrink, 0.0f),
                 qz::CallFunc::create([this] { completeCapNoti(); })}));
            capFlash->setTag(kTagErrorFlash);
        }
    }
    if (flashBridge) {
        bridgeDot_->stopActionByTag(kTagErrorFlash);
        bridgeDot_->setColor(errorColor());
        bridgeDot_->setVisible(true);
        qz::Action* flash = bridgeDot_->runAction(qz::Sequence::create(
            {qz::ScaleTo::create(kFlashGrow, kBridgeDotFlashScale), qz::ScaleTo::create(kFlashShrink, 0.0f),
             qz::CallFunc::create([this] { completeErrorNoti2(); })}));
        flash->setTag(kTagErrorFlash);
    }
}

void spriteLine::completeErrorNoti() {
    barDot_->setScale(lineScale_);
    barDot_->setVisible(false);
}

void spriteLine::completeErrorNoti2() {
    if (bridgeDot_ != nullptr) {
        // The deck's dot returns to 1 and not to the line scale, because its parent, the deck, is
        // already scaled.
        bridgeDot_->setScale(1.0f);
        bridgeDot_->setVisible(false);
    }
}

void spriteLine::completeCapNoti() {
    if (bridgeCap_ != nullptr) {
        bridgeCap_->setScale(capScale_);
        bridgeCap_->setVisible(false);
    }
}

void spriteLine::cancelErrorNoti() {
    if (barDot_->getActionByTag(kTagErrorFlash) != nullptr) {
        barDot_->stopActionByTag(kTagErrorFlash);
        barDot_->setScale(lineScale_);
    }
    if (bridgeDot_ != nullptr && bridgeDot_->getActionByTag(kTagErrorFlash) != nullptr) {
        bridgeDot_->stopActionByTag(kTagErrorFlash);
        bridgeDot_->setScale(1.0f);
    }
    if (bridgeCap_ != nullptr && bridgeCap_->getActionByTag(kTagErrorFlash) != nullptr) {
        bridgeCap_->stopActionByTag(kTagErrorFlash);
        bridgeCap_->setScale(capScale_);
        bridgeCap_->setVisible(false);
    }
}
