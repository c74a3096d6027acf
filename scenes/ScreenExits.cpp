/*
 * Holds the main menu hook, empty until the application sets it.
 */
#include "scenes/ScreenExits.h"

std::function<void()> ScreenExits::mainMenu;
