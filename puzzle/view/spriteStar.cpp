/*
 * Builds the star picture with a text label hung on its left, showing either the count from
 * PlayRecords in a screen corner or a plus sign. The count is read when the badge is built and
 * again only when showStarCount is called.
 */
#include "puzzle/view/spriteStar.h"

#include <string>

#include "game/GameManager.h"
#include "game/session/PlayRecords.h"
#include "puzzle/view/SpritePieces.h"

namespace {

constexpr float kBadgeScale = 0.6f;
constexpr float kCornerMargin = 10.0f;
const qz::Color3B kPlusColor(0, 218, 218);

std::string starCountText() {
    return std::to_string(PlayRecords::starCount());
}

}  // namespace

spriteStar* spriteStar::get() {
    auto* star = new spriteStar();
    star->initWithLabel(starCountText(), 64);
    star->autorelease();
    const qz::Size win = GameManager::getInstance()->getWindowSize();
    star->setScale(kBadgeScale);
    star->setAnchorPoint({1.0f, 1.0f});
    // The badge hangs by its top right corner, so the margin stays 10 whatever the scale.
    star->setPosition(win.width - kCornerMargin, win.height - kCornerMargin);
    return star;
}

spriteStar* spriteStar::get2() {
    auto* star = new spriteStar();
    star->initWithLabel("+", 32);
    star->autorelease();
    if (star->label_ != nullptr) {
        star->label_->setColor(kPlusColor);
    }
    return star;
}

bool spriteStar::initWithLabel(const std::string& text, float fontSize) {
    boardview::initWithFrameName(this, "mark_star");
    label_ = qz::Label::createWithSystemFont(text, "Helvetica", fontSize);
    if (label_ != nullptr) {
        // The label's bottom right corner sits on the star's bottom left, so a longer count grows
        // leftwards, away from the star.
        label_->setAnchorPoint({1.0f, 0.0f});
        label_->setPosition(0.0f, 0.0f);
        addChild(label_, 1);
    }
    return true;
}

void spriteStar::showStarCount() {
    if (label_ != nullptr) {
        label_->setString(starCountText());
    }
}
