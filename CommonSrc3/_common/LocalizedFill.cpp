/*
 * Copies a text character by character, looking one ahead at each '%', so "%d of %s" with "3" and
 * "x" gives "3 of x".
 */
#include "CommonSrc3/_common/LocalizedFill.h"

std::string fillFields(const std::string& text, std::initializer_list<std::string> values) {
    std::string out;
    out.reserve(text.size() + 16);
    const std::string* next = values.begin();
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '%' || i + 1 >= text.size()) {
            out += c;
            continue;
        }
        const char field = text[i + 1];
        if (field == '%') {
            out += '%';
            ++i;
        } else if (field == 'd' || field == 's') {
            // With the values used up the field still disappears: "%d/%d" with only "3" gives
            // "3/".
            if (next != values.end()) {
                out += *next++;
            }
            ++i;
        } else {
            out += c;
        }
    }
    return out;
}
