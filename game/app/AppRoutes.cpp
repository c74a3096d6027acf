/*
 * Storage for the route hooks, all empty until AppDelegate fills them at launch.
 */
#include "game/app/AppRoutes.h"

std::function<void()> AppRoutes::packList;
std::function<void()> AppRoutes::timeAttackMenu;
std::function<void()> AppRoutes::daily;
std::function<void()> AppRoutes::settings;
std::function<bool()> AppRoutes::firstHowToPlay;
