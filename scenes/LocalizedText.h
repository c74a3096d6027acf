// Localised texts with values filled in (`fillFields`: never through printf,
// since a string file is outside input), and the localised forms of the
// catalogue's texts and the title pictures.
#pragma once

#include <initializer_list>
#include <string>

#include "CommonSrc3/_common/LocalizedFill.h"

// The localised text of `key`.
std::string localizedText(const char* key);
// The localised text of `key` with its "%d" / "%s" fields filled from
// `values` in order; fields past the last value are left out.
std::string localizedFill(const char* key, std::initializer_list<std::string> values);
// The pack's localised name, as the pack list names it; "" for a pack
// outside the catalogue.
std::string localizedPackName(int pack);
// "%s Pack" with the pack's localised name; "" for a pack outside the
// catalogue.
std::string localizedPackTitle(int pack);
// The sprite frame of a title picture in the player's language: the frame
// with the language's suffix ("title_settings_ko") where the sheet has one,
// else the frame itself, the English picture.
std::string localizedFrameName(const char* frame);
