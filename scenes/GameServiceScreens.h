// The desktop's stand-ins for the game services' own screens: every
// achievement with its progress, and every leaderboard with the player's best
// and when it was set. The main menu's buttons go through GameCenterManager
// like a phone's, which opens these through the local service's hooks.
#pragma once

// Makes these screens the local service's. Once at start.
void installGameServiceScreens();
// What the main menu's achievements and ranking buttons call.
void openAchievementsScreen();
void openLeaderboardsScreen();
