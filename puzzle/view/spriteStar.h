// The star badge of the menus and popups: the star picture with a label to
// its left.
#pragma once

#include "engine/nodes/Sprite.h"
#include "engine/text/Label.h"

class spriteStar : public qz::Sprite {
  public:
    // The player's star count, at the top right corner of the screen.
    static spriteStar* get();
    // A "+" badge for the level-clear popup, placed by its user.
    static spriteStar* get2();
    bool initWithLabel(const std::string& text, float fontSize);

    // Shows the player's current star count.
    void showStarCount();
    qz::Label* getLabel() const { return label_; }

  private:
    qz::Label* label_ = nullptr;
};
