/*
 * Formats level rows as tab-separated lines under "# " header lines and parses them again, then
 * checks that a malformed line is refused with its number.
 */
#include <gtest/gtest.h>

#include "tools/levels/LevelSource.h"

namespace qz::levels {
namespace {

TEST(LevelSource, FormatAndParseRoundTrip) {
    const std::vector<SourceRow> rows = {{4, 1, "000000111", "01000002"}, {5, 870, "000102", "99"}};
    const std::string text = formatSource({"seed 7"}, rows);
    // Searching back from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(text.rfind("# seed 7\n4\t1\t000000111\t01000002\n", 0), 0u);
    std::vector<SourceRow> back;
    std::string error;
    ASSERT_TRUE(parseSource(text, back, error)) << error;
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[1].gtype, 5);
    EXPECT_EQ(back[1].num, 870);
    EXPECT_EQ(back[1].data, "000102");
    EXPECT_EQ(back[1].data2, "99");
}

TEST(LevelSource, NamesTheBadLine) {
    const char* bad[] = {"# c\n4\t1\t00\n", "# c\n4\tx\t00\t00\n", "# c\n4\t1\t00\t00\textra\n"};
    for (const char* text : bad) {
        std::vector<SourceRow> rows;
        std::string error;
        EXPECT_FALSE(parseSource(text, rows, error)) << text;
        EXPECT_NE(error.find("line 2"), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace qz::levels
