// Form-style URL encoding of byte strings: letters, digits and "-._~" pass,
// a blank becomes "+", every other byte "%xx" in lower-case hex.
#pragma once

#include <string>

std::string URLencode(const char* text);  // null gives ""
std::string URLencode(const std::string& text);

// "+" becomes a blank and "%xx" the byte it spells (either case). A "%" too
// near the end to hold two characters is dropped; a "%" followed by two
// characters that are not both hex digits is kept as it stands, so no byte
// is invented from garbage.
std::string URLdecode(const char* text);  // null gives ""
std::string URLdecode(const std::string& text);
