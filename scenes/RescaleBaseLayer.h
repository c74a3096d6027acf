// What every screen of the game derives from: the back-key routing of
// _baseSceneLayer plus the shared animated background, which the screen
// adopts while it is on stage (unless reduced motion is on).
#pragma once

#include "scenes/_baseSceneLayer.h"

class RescaleBaseLayer : public _baseSceneLayer {
  public:
    static RescaleBaseLayer* create();
    bool init() override;

    void onEnter() override;
    void onExit() override;
    // Adopts the drifting background, or lets it go while reduced motion is
    // on; a screen that changes the setting calls it to show the change.
    void showBackground();

    // Hooks a screen may take up; empty here.
    virtual void keyMenu(int key) {}
    virtual void keyCommand(const char* command, const char* argument) {}
};
