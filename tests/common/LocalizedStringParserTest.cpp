/*
 * Checks the string file parser at two levels: one line into an entry, and a whole text into a
 * table. Lines that do not hold an entry are skipped without stopping the rest, and a repeated key
 * keeps its last text. The whole-text tests add what surrounds the lines in real files, such as a
 * byte order mark, Windows line ends and damaged bytes.
 */
#include <gtest/gtest.h>

#include <string>

#include "CommonSrc3/_common/LocalizedStringParser.h"

namespace {

// For a line that is not stored, key and text are placeholders that are not compared.
struct LineCase {
    const char* line;
    bool stored;
    const char* key;
    const char* text;
};

TEST(LocalizedStringParser, LinesOfTheFileFormat) {
    // In the raw strings a backslash and its letter are two characters. The parser turns \n into a
    // line feed but leaves \t as it stands, hence the doubled backslash in the expected "a\\tb".
    const LineCase cases[] = {
        {R"("REVIEW_REQ_MSG" = "Rate it?\nThanks";)", true, "REVIEW_REQ_MSG", "Rate it?\nThanks"},
        // The character before "=" is never part of the key.
        {"KEY=text", true, "KE", "text"},
        {"\t\"Tabbed\"\t=\t\"value\";\t", true, "Tabbed", "value"},
        {R"("Must Solve" = "Solve level %d%s first.";)", true, "Must Solve", "Solve level %d%s first."},
        {R"("eq" = "a = b";)", true, "eq", "a = b"},
        {R"("empty" = "";)", true, "empty", ""},
        {R"("bare" = plain text)", true, "bare", "plain text"},
        // Quotes go before semicolons at the start, after them at the end.
        {R"("semi" = "a;";)", true, "semi", "a;"},
        {R"("many" = ""v"";;)", true, "many", "v"},
        {R"("two" = "a\nb\nc";)", true, "two", "a\nb\nc"},
        {R"("slash" = "a\tb";)", true, "slash", "a\\tb"},
        {R"("ko" = "게임을 종료할까요?";)", true, "ko", "게임을 종료할까요?"},
        // Comment marks anywhere take the whole line with them.
        {R"("url" = "see http://example.org";)", false, "", ""},
        {R"("a" = "b"; // trailing note)", false, "", ""},
        {"/* header */", false, "", ""},
        {R"("a" = "b */";)", false, "", ""},
        {"", false, "", ""},
        {R"("NO_EQUALS";)", false, "", ""},
        {"=text", false, "", ""},
        {R"( = "no key";)", false, "", ""},
        {R"("" = "quoted empty key";)", false, "", ""},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.line);
        LocalizedEntry entry;
        ASSERT_EQ(parseLocalizedLine(c.line, entry), c.stored);
        if (c.stored) {
            EXPECT_EQ(entry.key, c.key);
            EXPECT_EQ(entry.text, c.text);
        }
    }
}

TEST(LocalizedStringParser, WholeFileSkipsBadLinesAndLaterEntriesWin) {
    LocalizedStringTable table;
    parseLocalizedText(
        "/* texts */\n"
        "\"A\" = \"first\";\n"
        "garbage without equals\n"
        "\"B\" = \"http://x\";\n"
        "\"A\" = \"second\";\n"
        "\"C\" = \"no final line feed\";",
        table);
    // Two entries remain: "A" counts once, and "B" is lost because its text contains a double
    // slash.
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table.at("A"), "second");
    EXPECT_EQ(table.at("C"), "no final line feed");
}

TEST(LocalizedStringParser, ByteOrderMarkAndWindowsLineEndsReadLikePlainFiles) {
    LocalizedStringTable table;
    parseLocalizedText("\xEF\xBB\xBF\"OK\" = \"Okay\";\r\n\"NO\" = \"Nope\";\r\n", table);
    // Finding the key as plain "OK" shows that the three mark bytes are gone, and the exact texts
    // show that no carriage return is left.
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table.at("OK"), "Okay");
    EXPECT_EQ(table.at("NO"), "Nope");
}

TEST(LocalizedStringParser, DamagedBytesNeverStopTheGoodLines) {
    std::string text = "\"good\" = \"kept\";\n";
    // The explicit length of 8 is needed because the text starts with a zero byte, where a plain C
    // string would end.
    text += std::string("\0\xff\xfe=\"\";\n", 8);
    text += std::string(100000, '=') + "\n";
    text += std::string(5000, '"') + "\n";
    text += "\\\n=\n;\n\"\n";
    text += "\"last\" = \"also kept\"";
    LocalizedStringTable table;
    parseLocalizedText(text, table);
    EXPECT_EQ(table.at("good"), "kept");
    EXPECT_EQ(table.at("last"), "also kept");
    // Damaged lines may still yield entries, so the table size is left open; what must hold is
    // that no entry has an empty key.
    for (const auto& [key, value] : table) {
        EXPECT_FALSE(key.empty());
    }
}

}  // namespace
