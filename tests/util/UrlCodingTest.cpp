/*
 * Checks form-style URL coding in both directions: a space becomes a plus sign, escapes are
 * written in lower case and read in either case.
 */
#include <gtest/gtest.h>

#include "CommonSrc3/_common/util/UrlCoding.h"

TEST(UrlCoding, EncodesFormStyle) {
    EXPECT_EQ(URLencode("a b&c"), "a+b%26c");
    EXPECT_EQ(URLencode("AZaz09-._~"), "AZaz09-._~");
    EXPECT_EQ(URLencode("/?=\xC3\xA9"), "%2f%3f%3d%c3%a9");
    EXPECT_EQ(URLencode(static_cast<const char*>(nullptr)), "");
}

TEST(UrlCoding, Decodes) {
    // A percent sign at the end or before a single last character is dropped, but one before two
    // non-hex characters stays.
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"a+b%26c", "a b&c"}, {"%2F%2f", "//"}, {"%c3%A9", "\xC3\xA9"}, {"end%4", "end4"},
        {"end%", "end"},      {"%zz1", "%zz1"}, {"plain", "plain"},
    };
    for (const auto& c : cases) EXPECT_EQ(URLdecode(c.in), c.out) << c.in;
    EXPECT_EQ(URLdecode(static_cast<const char*>(nullptr)), "");
}

TEST(UrlCoding, RoundTripsEveryByte) {
    std::string all;
    for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
    EXPECT_EQ(URLdecode(URLencode(all)), all);
}
