// What every screen of the game derives from: the back-key routing of
// _baseSceneLayer plus the shared animated background, which the screen
// adopts while it is on stage.
#pragma once

#include "scenes/_baseSceneLayer.h"

class RescaleBaseLayer : public _baseSceneLayer {
  public:
    static RescaleBaseLayer* create();
    bool init() override;

    void onEnter() override;
    void onExit() override;

    // Hooks a screen may take up; empty here.
    virtual void keyMenu(int key) {}
    virtual void keyCommand(const char* command, const char* argument) {}
};
