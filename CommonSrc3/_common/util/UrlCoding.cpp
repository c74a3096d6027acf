/*
 * Converts byte strings to and from form-style URL text, one byte at a time and without regard to
 * character encoding. The pointer overloads only turn null into an empty string and hand over to
 * the string versions.
 */
#include "CommonSrc3/_common/util/UrlCoding.h"

namespace {

bool passesUnchanged(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

}  // namespace

std::string URLencode(const std::string& text) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size() * 3);
    for (char ch : text) {
        // The shift below needs an unsigned value, since a negative char would give a negative
        // index. Byte 0xe9 becomes "%e9".
        const auto c = static_cast<unsigned char>(ch);
        if (passesUnchanged(c)) {
            out.push_back(ch);
        } else if (c == ' ') {
            out.push_back('+');
        } else {
            out.push_back('%');
            out.push_back(kDigits[c >> 4]);
            out.push_back(kDigits[c & 0x0f]);
        }
    }
    return out;
}

std::string URLencode(const char* text) {
    return text == nullptr ? std::string() : URLencode(std::string(text));
}

std::string URLdecode(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            out.push_back(' ');
        } else if (c == '%') {
            // In "a%4" the "%" goes, but the "4" is copied on the next pass, giving "a4".
            if (i + 2 >= text.size())
                continue;  // dropped: too short to spell a byte
            const int high = hexValue(text[i + 1]);
            const int low = hexValue(text[i + 2]);
            // Only the "%" is consumed here, so the next characters are still examined: "%%41"
            // decodes to "%A".
            if (high < 0 || low < 0) {
                out.push_back(c);
                continue;
            }
            out.push_back(static_cast<char>(high * 16 + low));
            i += 2;
        } else {
            out.push_back(c);
        }
    }
    return out;
}

std::string URLdecode(const char* text) {
    return text == nullptr ? std::string() : URLdecode(std::string(text));
}
