#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/text/TextRuns.h"

namespace qz {
namespace {

// Runs as text, the fallback's in brackets.
std::string describe(const std::string& text, const std::vector<TextRun>& runs) {
    std::string s;
    for (const TextRun& r : runs) {
        const std::string part = text.substr(r.begin, r.end - r.begin);
        s += r.fallback ? "[" + part + "]" : part;
    }
    return s;
}

TEST(TextRuns, OnlyCharactersTheFaceLacksGoToTheFallback) {
    // A face with the ASCII characters alone.
    auto ascii = [](std::uint32_t cp) { return cp < 0x80; };
    const struct {
        const char* text;
        const char* runs;
    } cases[] = {
        {"60★ => 2 hints", "60[★ ]=> 2 hints"},
        {"안녕 hi", "[안녕 ]hi"},  // a space stays with the run before it
        {" 별★별", " [별★별]"},    // leading space: the main face
        {"a\nb★\nc", "a\nb[★\n]c"},
        {"plain", "plain"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(describe(c.text, splitFontRuns(c.text, ascii)), c.runs) << c.text;
    }
}

TEST(TextRuns, MalformedBytesReadAsReplacementCharacters) {
    const std::string text = "a\xC3(b\xF0\x9F";  // a cut two-byte and a cut four-byte sequence
    std::vector<std::uint32_t> read;
    for (std::size_t i = 0; i < text.size();) {
        read.push_back(nextCodePoint(text, i));
    }
    EXPECT_EQ(read, (std::vector<std::uint32_t>{'a', 0xFFFD, '(', 'b', 0xFFFD}));
}

}  // namespace
}  // namespace qz
