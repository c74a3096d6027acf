// The game's sound effect ids: the one list the effect table registers and
// every screen, popup and the board model plays. Group 1 (EFF_NORMAL) of
// `SoundManager`. It sits in util/, the lowest layer, so that the engine-free
// board model can name the same ids as the screens.
#pragma once

enum : int {
    kEffectClick = 500,         // the buttons of the menus, scenes and popups
    kEffectStep = 501,          // the line steps into a further cell
    kEffectBack = 502,          // the line is taken back by a cell
    kEffectConnect = 503,       // registered, never played
    kEffectClear = 504,         // the level-clear and time-over popups open
    kEffectFail = 505,          // the line reached the last ball on a board not filled
    kEffectPageTurn = 506,      // a board is built
    kEffectRefresh = 507,       // reset with a path of two or more cells
    kEffectSendMessage = 508,   // registered, never played
    kEffectStar = 509,          // a star lands; hints are added
    kEffectConnectFirst = 510,  // the connect scale: 510 + k for the k-th note...
    kEffectConnectTop = 529,    // ...up to this one for every later note
};
