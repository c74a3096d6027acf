// A window turned between portrait and landscape (a phone rotated in the
// browser, a desktop window dragged wide): the design area takes the frame's
// orientation and the running screen is laid out again for it. A resize that
// keeps the orientation keeps the design area, letterboxed as before.
#pragma once

namespace WindowTurn {

// What a turn still waits for: nothing to do, done now, or not yet (a popup
// is open, a scene change is under way, or the running screen cannot be
// laid out anew, as the start-up screen): the caller asks again later.
enum class Outcome { kNone, kDone, kLater };

// Compares the design area's orientation with the frame's and, when they
// differ and the running screen allows it, sets the new design area, moves
// the board's geometry and the background to it, and has the running screen
// follow: the game screen in place (its board, line and clocks kept), the
// other screens built anew; the achievements and leaderboards, pushed over
// the screen they came from, anew together with that screen.
Outcome follow();

}  // namespace WindowTurn
