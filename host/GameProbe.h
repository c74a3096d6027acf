// What the input scripts read of the running game: the screen's class name,
// the open popups and the board, found in the running scene's node tree, and
// the player's stored progress, read from the data folder.
#pragma once

#include "host/script/DesktopScriptTarget.h"

qz::ScriptProbe makeGameProbe();
