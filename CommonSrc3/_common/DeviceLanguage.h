// The device language on the desktop: the two-letter code of the session
// locale, as a phone's host would report it.
#pragma once

#include <functional>
#include <string>
#include <string_view>

// The language part of one locale name, lower-cased: "ko_KR.UTF-8" -> "ko",
// "pt-BR" -> "pt". "" for a name that names no language ("C", "POSIX",
// "C.UTF-8", "", anything but two or three letters).
std::string languageCodeFromLocale(std::string_view locale);

// The territory of one locale name, upper-cased: "ko_KR.UTF-8" -> "KR",
// "en-us" -> "US". "" without one, or when it is not two letters.
std::string countryFromLocale(std::string_view locale);

// Where the variables come from; nullptr for one that is not set.
using EnvironmentLookup = std::function<const char*(const char*)>;

// The language of the first of LANGUAGE (the first entry of its colon list),
// LC_ALL, LC_MESSAGES and LANG that is set and not empty; "en" when none is,
// or when that one names no language.
std::string deviceLanguageCodeFromEnvironment(const EnvironmentLookup& getenv);

// The same on this process's environment.
std::string desktopDeviceLanguageCode();
