/*
 * Asks askWhy about a line that is not yet started, partly drawn, finished or wrongly turned, and
 * checks the kind of answer and the cells it points at. The board is loaded from the level's
 * strings and then driven only through touches, so each answer follows from the path drawn so far.
 * The last test needs no board: it builds answers by hand and looks their text keys up in the
 * language files under QZ_SOURCE_DIR.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "BoardTestSupport.h"
#include "TestLevels.h"
#include "puzzle/BoardModel.h"
#include "puzzle/BoardWhy.h"

using qz::levels::WhyAnswer;
using qz::levels::WhyKind;
using qz::levels::WhyReason;

namespace {

// A shipped 4 x 4 level, which the grader finishes without a guess:
//   . . . .
//   4 3 . .
//   . . 2 .
//   . 1 . .
// Its line: (1,0) (0,0) (0,1) (1,1) (2,1) (2,0) (3,0), up the right column,
// (2,3) (2,2) (1,2) (1,3) (0,3) (0,2).
constexpr TestLevel kShipped4 = {4, "000100231141333242324", "00000400010003000002000000000000"};

bool holds(const WhyAnswer& a, TCELLPOS pos) {
    for (const qz::levels::Cell& c : a.cells) {
        if (c.x == pos.x && c.y == pos.y) {
            return true;
        }
    }
    return false;
}

}  // namespace

TEST(BoardWhy, TellsTheNextStepFromTheLineAsDrawn) {
    BoardModel board;
    ASSERT_TRUE(board.loadLevelStrings(kShipped4.size, kShipped4.data, kShipped4.data2));
    // Before the line starts, the answer is about ball 1's way out.
    const WhyAnswer first = askWhy(board);
    ASSERT_EQ(first.kind, WhyKind::kStep);
    EXPECT_TRUE(holds(first, board.startPos()));
    EXPECT_STRNE(whyTextKey(first), "");

    // 2 is left and 3 is up, the first two moves of the solution: (1,0), (0,0), (0,1), hence a
    // path of three cells below.
    playTouches(board, board.startPos(), "23");
    const WhyAnswer later = askWhy(board);
    ASSERT_EQ(later.kind, WhyKind::kStep);
    EXPECT_TRUE(holds(later, board.path().back()));
    EXPECT_EQ(board.path().size(), 3u) << "asking draws nothing";

    touchSolution(board);
    EXPECT_EQ(askWhy(board).kind, WhyKind::kNothing) << "a finished line";
}

TEST(BoardWhy, AWrongTurnIsToldAndOneTouchTakesItBack) {
    BoardModel board;
    ASSERT_TRUE(board.loadLevelStrings(kShipped4.size, kShipped4.data, kShipped4.data2));
    // The solution leaves ball 1 to the left; this line goes right, to ball 2.
    playTouches(board, board.startPos(), "13");
    const WhyAnswer a = askWhy(board);
    ASSERT_EQ(a.kind, WhyKind::kCannotFinish);
    EXPECT_STREQ(whyTextKey(a), "why_cannot_finish");
    // Only ball 1 may stay of the three cells (1,0), (2,0), (2,1), so the take-back cell is (1,0),
    // and touching it cuts the path to one cell.
    EXPECT_EQ(a.keep, 1);
    const TCELLPOS back = whyTakeBackCell(a);
    EXPECT_EQ(back, (TCELLPOS{1, 0}));

    board.onTouchBegan(back);
    board.onTouchEnded();
    EXPECT_EQ(board.path().size(), 1u);
    EXPECT_EQ(askWhy(board).kind, WhyKind::kStep);
}

TEST(BoardWhy, EverySentenceHasItsTextInEveryLanguage) {
    std::set<std::string> keys;
    for (int r = 0; r < static_cast<int>(WhyReason::kCount); ++r) {
        WhyAnswer a;
        a.kind = WhyKind::kStep;
        a.reason = static_cast<WhyReason>(r);
        keys.insert(whyTextKey(a));
    }
    WhyAnswer stuck;
    stuck.kind = WhyKind::kCannotFinish;
    keys.insert(whyTextKey(stuck));
    // The set merges equal keys, so two reasons sharing a sentence would leave it too small.
    EXPECT_EQ(keys.size(), static_cast<size_t>(WhyReason::kCount) + 1) << "one sentence each";
    for (const char* language : {"en", "ko", "ja"}) {
        // A file that cannot be opened leaves the text empty, and every key then fails for that
        // language.
        std::ifstream in(std::string(QZ_SOURCE_DIR) + "/Resources/Localized_" + language);
        std::stringstream text;
        text << in.rdbuf();
        for (const std::string& key : keys) {
            EXPECT_NE(text.str().find("\"" + key + "\" = \""), std::string::npos)
                << key << " in " << language;
        }
    }
}
