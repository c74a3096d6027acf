// The player's progress file, from the settings screen and from a file given
// to the window: making one and telling where it went; asking the host for
// one; and, for a file that arrives, the question of what it replaces, the
// import, and the way back to the main menu, whose screens show it at once.
#pragma once

#include <string>

namespace progress_import {

// Makes the file and hands it to the host; an alert tells where it went.
void exportProgress();
// Asks the host for a file; its text arrives through offer().
void askForFile();
// A file's text arrived (`readable` false: the host could not read it): a
// sound file of this game is offered for import with what it replaces; any
// other gets the alert that says why it is refused, and nothing changes.
void offer(bool readable, const std::string& text);

}  // namespace progress_import
