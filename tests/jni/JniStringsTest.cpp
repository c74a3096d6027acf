/*
 * Converts text between UTF-8 and UTF-16 and compares the results. Well-formed text must survive
 * the trip there and back unchanged, while malformed input in either direction must turn into
 * U+FFFD without disturbing the characters around it.
 */
#include <gtest/gtest.h>

#include "CommonSrc3/_common/jni/JniStrings.h"

namespace {

TEST(JniStrings, Utf8AndUtf16RoundTripOutsideTheBasicPlane) {
    // The last text is built with an explicit length of 3, because a plain literal would end at
    // its embedded NUL.
    const std::string texts[] = {"", "plain", "\xED\x95\x9C\xEA\xB8\x80", "\xF0\x9F\x8E\x89 party",
                                 std::string("a\0b", 3)};
    for (const std::string& text : texts) {
        std::u16string wide = jni_strings::utf8ToUtf16(text);
        EXPECT_EQ(jni_strings::utf16ToUtf8(wide.data(), wide.size()), text);
    }
    // U+1F389 less 0x10000 is 0xF389: its top bits 0x3C give 0xD83C and its low ten bits 0x389
    // give 0xDF89.
    EXPECT_EQ(jni_strings::utf8ToUtf16("\xF0\x9F\x8E\x89"), (std::u16string{0xD83C, 0xDF89}));
}

TEST(JniStrings, BrokenTextBecomesReplacementCharacters) {
    const std::pair<std::string, std::u16string> cases[] = {
        {"\xFF", u"\uFFFD"},
        {"a\xC3", u"a\uFFFD"},                    // cut short
        {"\xC0\xAF", u"\uFFFD\uFFFD"},            // over-long "/"
        {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},  // an encoded surrogate
        {"\xE2\x82x", u"\uFFFD\uFFFDx"},
    };
    for (const auto& [in, out] : cases) {
        EXPECT_EQ(jni_strings::utf8ToUtf16(in), out);
    }
    const char16_t lone[] = {u'a', 0xD800, u'b'};
    // The expected literal is split because b is a hex digit and would otherwise be read as part
    // of the \xBD escape.
    EXPECT_EQ(jni_strings::utf16ToUtf8(lone, 3),
              "a\xEF\xBF\xBD"
              "b");
}

}  // namespace
