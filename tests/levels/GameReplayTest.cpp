#include <gtest/gtest.h>

#include "puzzle/levels/LevelCodec.h"
#include "tests/puzzle/levels/LevelTestBoards.h"
#include "tools/levels/game/GameReplay.h"

namespace qz::levels {
namespace {

// One committed row of each size, as the game would read it.
std::vector<SourceRow> sampleRows() {
    std::string text, error;
    std::vector<SourceRow> rows, sample;
    EXPECT_TRUE(readTextFile(test::contentSourcePath(), text));
    EXPECT_TRUE(parseSource(text, rows, error));
    for (const SourceRow& r : rows) {
        if (r.num == 240) {  // a bridge block for every size but 4
            sample.push_back(r);
        }
    }
    return sample;
}

TEST(GameReplay, CommittedRowsClearPerfectly) {
    const std::vector<SourceRow> rows = sampleRows();
    ASSERT_EQ(rows.size(), 4u);
    for (const SourceRow& r : rows) {
        EXPECT_EQ(gameReplayFault(r), "") << r.gtype << "/" << r.num;
    }
}

TEST(GameReplay, ReportsRowsTheGameCannotPlay) {
    const SourceRow good = sampleRows().front();
    SourceRow shortLine = good, detour = good, badGrid = good;
    shortLine.data.pop_back();                 // stops before the last ball
    detour.data += "12";                       // steps on after the clear
    badGrid.data2 = good.data2.substr(0, 10);  // fields missing
    for (const SourceRow& r : {shortLine, detour, badGrid}) {
        EXPECT_NE(gameReplayFault(r), "") << r.data;
    }
}

}  // namespace
}  // namespace qz::levels
