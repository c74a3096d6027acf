// Where paragraphs break into lines: at spaces in Latin and Korean text,
// between characters in Japanese, never before closing punctuation or after
// an opening bracket, and no short tail left under a full CJK line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/text/LineBreaks.h"
#include "engine/text/TextRuns.h"

namespace qz {
namespace {

std::vector<std::uint32_t> codePoints(const std::string& text) {
    std::vector<std::uint32_t> out;
    for (std::size_t i = 0; i < text.size();) {
        out.push_back(nextCodePoint(text, i));
    }
    return out;
}

// The lines of `text` with every character one unit wide, joined by "|".
std::string wrapped(const std::string& text, int wrap) {
    const std::vector<std::uint32_t> cps = codePoints(text);
    // The code points' own UTF-8, kept per character to put the lines back together.
    std::vector<std::string> chars;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t begin = i;
        nextCodePoint(text, i);
        chars.push_back(text.substr(begin, i - begin));
    }
    const auto width = [](std::size_t from, std::size_t to) { return static_cast<int>(to - from); };
    std::string out;
    for (const LineSpan& line : breakLines(cps, width, wrap)) {
        if (!out.empty()) {
            out += "|";
        }
        for (std::size_t i = line.begin; i < line.end; ++i) {
            out += chars[i];
        }
    }
    return out;
}

TEST(LineBreaks, BreaksWhereTheLanguageAllows) {
    struct Case {
        const char* text;
        int wrap;
        const char* lines;
    } const cases[] = {
        // Latin text breaks at spaces as before, a short tail and all.
        {"Erase all your records?", 10, "Erase all|your|records?"},
        {"aaa bbb ccc d", 11, "aaa bbb ccc|d"},
        {"abcdefghij", 4, "abcd|efgh|ij"},  // a word longer than a line
        {"fits", 0, "fits"},
        // The reset question: no "か？" alone under a full line.
        {"すべての記録を消去しますか？", 12, "すべての記録を|消去しますか？"},
        // Closing punctuation and small kana never start a line.
        {"あいうえお。かきくけこさしすせ", 5, "あいうえ|お。かき|くけこさ|しすせ"},
        {"あいうえっおかきくけこさしすせそ", 4, "あいう|えっおか|きくけこ|さしすせ|そ"},
        {"あいうーえおかきくけこさしすせ", 3, "あい|うーえ|おかき|くけこ|さしす|せ"},
        // An opening bracket never ends one.
        {"あいう「えお」かきくけこさしすせそたち", 4, "あいう|「えお」|かきくけ|こさしす|せそたち"},
        // A Latin word or a number inside Japanese stays whole.
        {"ゲームBridgeです", 7, "ゲーム|Bridge|です"},
        {"ゲームBridgeですかきくけ", 7, "ゲーム|Bridgeで|すかきくけ"},
        {"星60個でヒント2回分と交換できます", 9, "星60個でヒント2|回分と交換できます"},
        // Korean breaks at spaces, and balances a dangling last word.
        {"가나 다라 마바 사", 8, "가나 다라|마바 사"},
        {"가나다라마바", 4, "가나다라|마바"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(wrapped(c.text, c.wrap), c.lines) << c.text << " at " << c.wrap;
    }
}

TEST(LineBreaks, KinsokuPairs) {
    EXPECT_TRUE(mayBreakBetween(U'あ', U'い'));
    EXPECT_TRUE(mayBreakBetween(U'a', U'あ'));
    EXPECT_FALSE(mayBreakBetween(U'a', U'b'));
    EXPECT_FALSE(mayBreakBetween(U'가', U'나'));
    EXPECT_FALSE(mayBreakBetween(U'か', U'？'));
    EXPECT_FALSE(mayBreakBetween(U'す', U'。'));
    EXPECT_FALSE(mayBreakBetween(U'ト', U'ー'));
    EXPECT_FALSE(mayBreakBetween(U'「', U'え'));
    EXPECT_FALSE(mayBreakBetween(U'（', U'橋'));
}

}  // namespace
}  // namespace qz
