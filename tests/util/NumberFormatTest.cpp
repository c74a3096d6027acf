/*
 * Pins the exact text that the number formatters return, at the limits of the integer types and of
 * the fixed-size buffers. INT2COMMASTR is expected to give the digits of INT2STR with the grouping
 * of MAKECOMMASTR.
 */
#include <gtest/gtest.h>

#include <climits>

#include "CommonSrc3/_common/util/BoundedFormat.h"
#include "CommonSrc3/_common/util/NumberFormat.h"

TEST(NumberFormat, IntegersAndDoublesToText) {
    EXPECT_EQ(INT2STR(-42), "-42");
    EXPECT_EQ(INT2STR(4000000000u), "4000000000");
    EXPECT_EQ(INT2STR(LLONG_MIN), "-9223372036854775808");
    EXPECT_EQ(INT2STR(ULLONG_MAX), "18446744073709551615");
    EXPECT_EQ(INT2STR(2.5), "2");  // "%.0f" rounds half to even
    EXPECT_EQ(INT2STR(3.5), "4");
    EXPECT_EQ(INT2STR(1e30).size(), 31u);  // a long result is not cut
}

TEST(NumberFormat, CommaGroupsFromTheRight) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"", ""},
        {"1", "1"},
        {"123", "123"},
        {"1234", "1,234"},
        {"12345", "12,345"},
        {"123456", "123,456"},
        {"1234567", "1,234,567"},
        {"-1234", "-1,234"},
        {"-123", "-123"},
    };
    // The sign is not counted as a digit: "-123" gets no comma, while "-1234" becomes "-1,234".
    for (const auto& c : cases) EXPECT_EQ(MAKECOMMASTR(c.in), c.out) << c.in;
    EXPECT_EQ(INT2COMMASTR(1234567), "1,234,567");
    EXPECT_EQ(INT2COMMASTR(123), "123");
    EXPECT_EQ(INT2COMMASTR(1234567.4), "1,234,567");
    EXPECT_EQ(INT2COMMASTR(-1000000LL), "-1,000,000");
}

TEST(BoundedFormat, CutsAtBufferSize) {
    const std::string hundred(100, 'x');
    // The 64 includes the terminating null, so 63 characters of text remain, just as 1024 leaves
    // 1023.
    EXPECT_EQ(FORMAT_STR64("%s", hundred.c_str()), hundred.substr(0, 63));
    EXPECT_EQ(FORMAT_STR64("%d-%s", 7, "ab"), "7-ab");
    const std::string big(2000, 'y');
    EXPECT_EQ(FORMAT_STR1024("%s", big.c_str()), big.substr(0, 1023));
    EXPECT_EQ(FORMAT_STR1024("%s", hundred.c_str()), hundred);
}
