// Short notices that need no answer, shown one at a time at the bottom of
// the running scene, above the screen's bottom row of buttons, in the order
// they were asked for. Each stays for its
// seconds plus a quarter second of fade at either end. Main thread only.
#pragma once

#include <deque>
#include <string>

#include "CommonSrc3/_common/util/Singleton.h"
#include "engine/Types.h"

struct ToastMessageData {
    std::string text;
    int fontSize = 25;
    qz::Color3B colour;
    float duration = 0.0f;  // seconds on screen, fades included
};

class toastMgr : public Singleton<toastMgr> {
  public:
    static constexpr float kFadeSeconds = 0.25f;
    static constexpr int kToastZ = 20000;
    static constexpr int kFontSize = 25;

    void showToast(std::string text, float seconds, qz::Color3B colour = qz::Color3B::white());
    // The per-frame step: shows the next toast once the last one is gone.
    void onSchedule(float dt);

    // Forgets the waiting toasts and stops the per-frame step; what is on
    // screen stays until its scene goes.
    void clear();
    bool isScheduled() const;

    std::deque<ToastMessageData> queue;
    float cooldown = 0.0f;

  private:
    void showNext();

    unsigned shown_ = 0;  // toasts shown so far
};
