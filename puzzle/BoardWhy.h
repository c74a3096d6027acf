// "Why?" on the board being played: the level core's next deduction
// (puzzle/levels/NextDeduction.h) asked from the board model's content and
// the player's line, and the text that says each answer.
#pragma once

#include "puzzle/BoardModel.h"
#include "puzzle/levels/NextDeduction.h"

// The answer for the line as the player has drawn it; kNothing for a board
// that is not built.
qz::levels::WhyAnswer askWhy(const BoardModel& model);

// The localisation key of the answer's sentence; "" for kNothing.
const char* whyTextKey(const qz::levels::WhyAnswer& answer);

// A line that cannot be finished: the cell of it to touch to take it back
// to where it still can be.
TCELLPOS whyTakeBackCell(const qz::levels::WhyAnswer& answer);
