// Values filled into a localised text. A string file is outside input, so its
// text is never handed to printf as a format: "%d" and "%s" are replaced by
// the given values in order, "%%" by "%", and anything else is kept as it
// stands.
#pragma once

#include <initializer_list>
#include <string>

// `text` with its "%d" / "%s" fields filled from `values` in order; fields
// past the last value are left out.
std::string fillFields(const std::string& text, std::initializer_list<std::string> values);
