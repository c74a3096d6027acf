/*
 * Fixes the edge behaviour of the string helpers: what they return for null, empty, negative or
 * too large arguments, and for bytes outside ASCII. Each test calls static functions on literal
 * input, so the tests share no state and can run in any order. Several of them use tables of input
 * and expected output, where a new case is one more row.
 */
#include <gtest/gtest.h>

#include <vector>

#include "CommonSrc3/_common/util/StrUtil.h"

using Pieces = std::vector<std::string>;

TEST(StrUtil, FormatUsesSharedBufferBound) {
    EXPECT_EQ(StrUtil::format("%s=%d", "hints", 3), "hints=3");
    // Fifty characters more than the buffer size force a cut. One place goes to the terminating
    // null, so kFormatBufferSize - 1 characters come back.
    const std::string huge(StrUtil::kFormatBufferSize + 50, 'z');
    const std::string out = StrUtil::format("%s", huge.c_str());
    EXPECT_EQ(out.size(), StrUtil::kFormatBufferSize - 1);
    EXPECT_EQ(out, huge.substr(0, StrUtil::kFormatBufferSize - 1));
}

TEST(StrUtil, CaseChangesTouchOnlyAsciiLetters) {
    // The two bytes after the underscore are one UTF-8 letter. Changing either of them alone would
    // break the sequence.
    const std::string mixed = "aZ9_\xC3\xA9!";
    EXPECT_EQ(StrUtil::ToLower(mixed), "az9_\xC3\xA9!");
    EXPECT_EQ(StrUtil::ToUpper(mixed), "AZ9_\xC3\xA9!");
}

TEST(StrUtil, FindPositions) {
    const std::string s = "a/b.c/b.d";
    // "b." starts at 2 and again at 6, so the forward and reverse searches must differ. A null
    // pattern counts as not found, -1.
    EXPECT_EQ(StrUtil::FindStrPos(s, "b."), 2);
    EXPECT_EQ(StrUtil::ReverseFindStrPos(s, "b."), 6);
    EXPECT_EQ(StrUtil::FindStrPos(s, "zz"), -1);
    EXPECT_EQ(StrUtil::FindStrPos(s, nullptr), -1);
    EXPECT_EQ(StrUtil::ReverseFindStrPos(s, nullptr), -1);
    EXPECT_EQ(StrUtil::FindCharPos(s, '/'), 1);
    EXPECT_EQ(StrUtil::ReverseFindCharPos(s, '/'), 5);
    EXPECT_EQ(StrUtil::ReverseFindCharPos(s, '#'), -1);
}

TEST(StrUtil, SubstringsClipToTheString) {
    const std::string s = "abcdef";
    EXPECT_EQ(StrUtil::Left(s, 2), "ab");
    EXPECT_EQ(StrUtil::Left(s, 99), s);
    // A negative count gives an empty text instead of turning into a huge unsigned length.
    EXPECT_EQ(StrUtil::Left(s, -1), "");
    EXPECT_EQ(StrUtil::Mid(s, 2, 3), "cde");
    EXPECT_EQ(StrUtil::Mid(s, 4, 99), "ef");
    // A start equal to the length is still valid and yields nothing.
    EXPECT_EQ(StrUtil::Mid(s, 6, 1), "");
    EXPECT_EQ(StrUtil::Right(s, 2), "ef");
    EXPECT_EQ(StrUtil::Right(s, 99), s);
    EXPECT_TRUE(StrUtil::isPrefix(s, "abc"));
    EXPECT_FALSE(StrUtil::isPrefix(s, "abd"));
    EXPECT_TRUE(StrUtil::isPostfix(s, "def"));
    // The text is shorter than the suffix, so there is no position at which to compare.
    EXPECT_FALSE(StrUtil::isPostfix("ef", "def"));
}

TEST(StrUtil, TokensKeepEmptyPieces) {
    EXPECT_EQ(StrUtil::getTokens("1.2.10", '.'), (Pieces{"1", "2", "10"}));
    EXPECT_EQ(StrUtil::getTokens("", '.'), (Pieces{""}));
    // Three separators make four pieces, the empty ones at both ends included.
    EXPECT_EQ(StrUtil::getTokens(".a..", '.'), (Pieces{"", "a", "", ""}));
}

TEST(StrUtil, ReplaceString) {
    EXPECT_EQ(StrUtil::ReplaceString("a b", " ", "%20"), "a%20b");
    // The search goes on after the inserted text, so "a" -> "aa" ends.
    EXPECT_EQ(StrUtil::ReplaceString("aXa", "a", "aa"), "aaXaa");
    // Matches do not overlap: the pairs at 0 and 2 are replaced, giving "bb".
    EXPECT_EQ(StrUtil::ReplaceString("aaaa", "aa", "b"), "bb");
    EXPECT_EQ(StrUtil::ReplaceString("abc", "", "x"), "abc");
    EXPECT_EQ(StrUtil::ReplaceString("it's", "'", "[QUATO]"), "it[QUATO]s");
}

TEST(StrUtil, TrimUsesCLibraryWhiteSpace) {
    const std::string s = " \t\n\v\f\rmid dle \r\n";
    EXPECT_EQ(StrUtil::Trim(s), "mid dle");
    EXPECT_EQ(StrUtil::TrimLeft(s), "mid dle \r\n");
    EXPECT_EQ(StrUtil::TrimRight(s), " \t\n\v\f\rmid dle");
    EXPECT_EQ(StrUtil::Trim("   "), "");
}

TEST(StrUtil, OnlyAlphabet) {
    EXPECT_TRUE(StrUtil::IsOnlyAlphabet(""));
    EXPECT_TRUE(StrUtil::IsOnlyAlphabet("AbcZ"));
    EXPECT_FALSE(StrUtil::IsOnlyAlphabet("ab1"));
    EXPECT_FALSE(StrUtil::IsOnlyAlphabet("ab "));
    EXPECT_FALSE(StrUtil::IsOnlyAlphabet("\xC3\xA9"));
}

// The extension follows the last dot of the final path part, unless that dot comes first there. So
// "dir.v2/file" and ".hidden" have none, and the stem keeps its folder.
TEST(StrUtil, FileNameParts) {
    const struct {
        const char* path;
        const char* ext;
        const char* name;
        const char* stem;
    } cases[] = {
        {"sound/click.ogg", "ogg", "click.ogg", "sound/click"},
        {"a.tar.gz", "gz", "a.tar.gz", "a.tar"},
        {"noext", "", "noext", "noext"},
        {".hidden", "", ".hidden", ".hidden"},
        {"dir.v2/file", "", "file", "dir.v2/file"},
        {"dir/.rc", "", ".rc", "dir/.rc"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(StrUtil::getExtention(c.path), c.ext);
        EXPECT_EQ(StrUtil::getOnlyFileName(c.path), c.name);
        EXPECT_EQ(StrUtil::removeExtention(c.path), c.stem);
    }
}
