// What the achievements and leaderboards screens share: a title with a back
// button, and rows of a name on the left and a value on the right, in two
// groups under their headings (side by side in a landscape window).
#pragma once

#include <string>

#include "engine/Types.h"

namespace qz {
class Scene;
}
#include "scenes/RescaleBaseLayer.h"

class GameServiceList : public RescaleBaseLayer {
  public:
    static constexpr float kTitleHeight = 92.0f;
    static constexpr float kRowHeight = 37.5f;
    static constexpr float kHeadingHeight = 42.0f;

    // A new scene of the same rows, laid out for the window as it is now (a
    // turn between portrait and landscape); null when it cannot be made.
    virtual qz::Scene* createSceneAgain() const = 0;

    void onAndroidBackPress() override;
    void clickBack(qz::Ref* sender);

  protected:
    bool initWithTitle(const std::string& title);
    void addHeading(const std::string& text, qz::Color3B color);
    // The value's colour marks the row: done, highlighted or plain.
    void addRow(const std::string& name, const std::string& value, qz::Color3B valueColor);
    void addRow(const std::string& name, const std::string& value, const std::string& note,
                qz::Color3B valueColor);

    float nextY = 0.0f;

  private:
    // Across, on to the top of the right half (once); upright nothing.
    void nextColumn();
    // Upright the rows span the window; a landscape window puts the second
    // group in its right half, from the top.
    float columnLeft_ = 0.0f;
    float columnWidth_ = 0.0f;
    int headings_ = 0;
};
