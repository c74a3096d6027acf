// Hands the service layer the game's hooks (player state, sounds, default
// values, first run, sign-in) and its storage in the encrypted settings
// store. The application calls it once at launch, before the service layer is
// first used.
#pragma once

void installServiceClient();

// Makes the game manager, whose creation loads the common sprite sheet, and
// hands it the toast service and the board geometry. Later calls only hand
// them in again.
void prepareGameManager();

// Tells the player, once per run, that a save failed: a toast in the
// player's language. The stores keep the values and write them again at
// their next save. Calling it again (a test) starts a new run's count.
void installSaveFailureNotice();
// The toast's seconds on screen.
inline constexpr float kSaveFailedToastSeconds = 4.0f;
