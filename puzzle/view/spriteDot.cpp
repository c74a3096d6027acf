/*
 * Draws one cell's numbered ball as a child of an otherwise empty sprite placed at the cell's
 * centre. The ball stays hidden until showNumber reads a record that has one, either bound from
 * outside or the sprite's own, filled by setNumber. Binding a record redraws nothing, so
 * showNumber has to follow it. The pulse runs on the ball alone.
 */
#include "puzzle/view/spriteDot.h"

#include <string>

#include "engine/actions/Action.h"
#include "engine/actions/ActionIntervals.h"
#include "engine/drawing/SpriteFrameCache.h"
#include "engine/platform/Accessibility.h"
#include "game/GameManager.h"
#include "puzzle/Palette.h"
#include "puzzle/view/SpritePieces.h"

namespace {

constexpr float kBallFill = 0.85f;  // of a cell
constexpr float kPulseScale = 1.2f;
constexpr float kPulseHalf = 0.1f;
constexpr float kPulsePause = 2.0f;
constexpr int kTagPulse = 7201;

}  // namespace

spriteDot* spriteDot::getWithCPos(TCELLPOS pos) {
    auto* sprite = new spriteDot();
    sprite->initWithCPos(pos);
    sprite->autorelease();
    return sprite;
}

bool spriteDot::initWithCPos(TCELLPOS pos) {
    boardview::initWithFrameName(this, "nullimage");
    pos_ = pos;
    GameManager* game = GameManager::getInstance();
    setPosition(game->getScreenPos(pos));

    ball_ = boardview::frameSprite("ball_0");
    ball_->setPosition(boardview::centreOf(this));
    ball_->setVisible(false);
    addChild(ball_, 10);

    numberLabel_ = qz::Label::createWithSystemFont("0", "Marker Felt", 72);
    if (numberLabel_ != nullptr) {
        // As a child of the ball, the number hides, scales and pulses with it.
        numberLabel_->setPosition(boardview::centreOf(ball_));
        ball_->addChild(numberLabel_, 11);
    }

    const float width = ball_->getContentSize().width;
    if (width > 0.0f) {
        // The whole sprite is scaled, so ball_ keeps 1.0 as its resting scale. A cell of 100 and a
        // picture 170 wide give 100 / 170 * 0.85 = 0.5.
        setScale(game->cellSize / width * kBallFill);
    }
    return true;
}

const BallRecord& spriteDot::record() const {
    // A shared default record stands in for a null one, so callers need no check.
    static const BallRecord kNone;
    return record_ != nullptr ? *record_ : kNone;
}

void spriteDot::showNumber() {
    const BallRecord& rec = record();
    if (!rec.hasBall()) {
        ball_->setVisible(false);
        return;
    }
    // The design's balls are drawn in their colours; the other schemes tint
    // one neutral ball with the scheme's colour.
    if (qz::Accessibility::getInstance()->colourScheme() == qz::ColourScheme::Design) {
        ball_->setSpriteFrame("ball_" + std::to_string(rec.colorIndex));
        // White removes a tint left from another scheme, which would otherwise colour the picture.
        ball_->setColor({255, 255, 255});
    } else {
        ball_->setSpriteFrame("ball_tint");
        const Color3B c = paletteColor(rec.colorIndex);
        ball_->setColor({c.r, c.g, c.b});
    }
    if (numberLabel_ != nullptr) {
        numberLabel_->setString(std::to_string(rec.number));
    }
    ball_->setVisible(true);
}

void spriteDot::setNumber(int n) {
    ownRecord_.setNumber(n, GameManager::getInstance()->colorStep);
    // This replaces any record bound before.
    record_ = &ownRecord_;
    showNumber();
}

void spriteDot::enableNoti(bool on) {
    // Stopping first keeps repeated calls from stacking pulses, and the scale is reset because the
    // old pulse may have been stopped half grown.
    ball_->stopActionByTag(kTagPulse);
    ball_->setScale(1.0f);
    // Reduced motion: the ball to start from stays still (its number and
    // the hint text still point to it).
    if (!on || qz::Accessibility::getInstance()->reducedMotion()) {
        return;
    }
    // One round takes 0.1 + 0.1 + 2.0 = 2.2 seconds, and the tag lets the next call find it.
    qz::Action* pulse = ball_->runAction(qz::RepeatForever::create(
        qz::Sequence::create({qz::ScaleTo::create(kPulseHalf, kPulseScale),
                              qz::ScaleTo::create(kPulseHalf, 1.0f), qz::DelayTime::create(kPulsePause)})));
    pulse->setTag(kTagPulse);
}
