/*
 * Checks the conversion of integers and doubles to text, the grouping of digits by commas, and
 * printf-style formatting cut at a bound. The bounded formatter is tested through its fixed-size
 * macros and directly with bounds of its own.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdarg>
#include <string>

#include "CommonSrc3/_common/util/BoundedFormat.h"
#include "CommonSrc3/_common/util/NumberFormat.h"

TEST(NumberFormat, IntegersAndDoublesToText) {
    EXPECT_EQ(INT2STR(-42), "-42");
    // Too large for a signed 32-bit int, so the value must keep its unsigned type on the way to
    // text.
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
    // The sign does not count as a digit: "-123" has a single group and gets no comma after the
    // minus.
    for (const auto& c : cases) EXPECT_EQ(MAKECOMMASTR(c.in), c.out) << c.in;
    EXPECT_EQ(INT2COMMASTR(1234567), "1,234,567");
    EXPECT_EQ(INT2COMMASTR(123), "123");
    // The fraction is rounded away before grouping, so no decimal point reaches the commas.
    EXPECT_EQ(INT2COMMASTR(1234567.4), "1,234,567");
    EXPECT_EQ(INT2COMMASTR(-1000000LL), "-1,000,000");
}

TEST(BoundedFormat, CutsAtBufferSize) {
    const std::string hundred(100, 'x');
    // The buffer of 64 includes the terminating zero, so 63 characters of text remain.
    EXPECT_EQ(FORMAT_STR64("%s", hundred.c_str()), hundred.substr(0, 63));
    EXPECT_EQ(FORMAT_STR64("%d-%s", 7, "ab"), "7-ab");
    const std::string big(2000, 'y');
    EXPECT_EQ(FORMAT_STR1024("%s", big.c_str()), big.substr(0, 1023));
    EXPECT_EQ(FORMAT_STR1024("%s", hundred.c_str()), hundred);
}

namespace {

// formatAtMost takes a va_list, so a variadic wrapper is needed to call it with plain arguments.
// The result is stored first because va_end must run before the return.
std::string atMost(std::size_t maxLength, const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    std::string text = formatAtMost(maxLength, fmt, args);
    va_end(args);
    return text;
}

}  // namespace

TEST(BoundedFormat, OneFormatterCutsAtAnyBound) {
    const struct {
        std::size_t max;
        const char* fmt;
        const char* arg;
        const char* out;
    } cases[] = {
        {5, "%s", "abcde", "abcde"},  // exactly the bound
        {4, "%s", "abcde", "abcd"},   // one over
        {0, "%s", "abcde", ""},       // nothing may be written
        {9, "[%s]", "", "[]"},        // shorter than the bound
        {9, nullptr, "abc", ""},      // no format at all
    };
    for (const auto& c : cases) EXPECT_EQ(atMost(c.max, c.fmt, c.arg), c.out) << c.max << " " << c.arg;
}
