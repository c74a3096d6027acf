/*
 * Checks the content plan, which assigns numbered rows of each board size to classes with a bridge
 * range, against fixed row counts and against the game's own catalogue tables. The first two tests
 * work together: one shows that no block belongs to two classes of a size, and the other relies on
 * that when it compares totals. The last test runs the generator on one class and compares the
 * encoded text of two runs.
 */
#include <gtest/gtest.h>

#include <set>

#include "game/catalog/GameInfo.h"
#include "puzzle/levels/Grader.h"
#include "puzzle/levels/LevelCodec.h"
#include "tools/levels/ContentGenerator.h"
#include "tools/levels/ContentPlan.h"
#include "tools/levels/LevelSource.h"

namespace qz::levels {
namespace {

TEST(ContentPlan, CoversEveryCatalogueRowOnce) {
    struct Case {
        int size;
        int rows;
    };
    for (const Case c : {Case{4, 90}, Case{5, 870}, Case{6, 870}, Case{7, 330}, Case{8, 240}}) {
        EXPECT_EQ(rowsForSize(c.size), c.rows);
        std::set<int> blocks;
        for (const BridgeClass& cls : contentClasses()) {
            if (cls.size == c.size) {
                for (int b : cls.blocks) {
                    EXPECT_TRUE(blocks.insert(b).second) << "block " << b << " twice";
                }
            }
        }
        // Distinct blocks, the right count and the right highest index together leave no gap: with
        // 30-row blocks, the 90 rows of size 4 must be exactly blocks 0, 1 and 2.
        EXPECT_EQ(static_cast<int>(blocks.size()) * kBlockRows, c.rows);
        EXPECT_EQ(*blocks.rbegin(), c.rows / kBlockRows - 1);
    }
    EXPECT_EQ(classOfRow(5, 241)->minBridges, 2);
    EXPECT_EQ(classOfRow(6, 331)->minBridges, 3);  // "Triple Cross" 6x6 (31~60)
    EXPECT_EQ(classOfRow(8, 1)->maxBridges, 1);
    // Rows count from 1, so 0 and one past the last row both belong to no class.
    EXPECT_EQ(classOfRow(4, 91), nullptr);
    EXPECT_EQ(classOfRow(7, 0), nullptr);
}

// The bridges a pack and page promise by their names.
int promisedBridges(const std::string& text) {
    // The first match wins, so a text holding two of these words gets the larger count.
    for (auto [word, count] : {std::pair{"Crazy", 4}, {"Triple", 3}, {"Double", 2}, {"Single", 1}}) {
        if (text.find(word) != std::string::npos) {
            return count;
        }
    }
    return 0;
}

TEST(ContentPlan, MatchesWhatTheCataloguePlays) {
    // A set, so a row reached from several pages counts once.
    std::set<std::pair<int, int>> played;
    for (int pack = 0; pack < kPackCount; ++pack) {
        const GameInfoEntry& info = gGameInfo[pack];
        for (int page = 0; page < info.pageCount; ++page) {
            const int size = getPageBoardSize(pack, page);
            const std::string text = std::string(info.name) + " " + gLevelInfo[info.levelInfoRow][page].title;
            for (int level = 0; level < kLevelsPerPage; ++level) {
                const int num = getLevelRowNum(pack, page, level);
                played.insert({size, num});
                const BridgeClass* cls = classOfRow(size, num);
                ASSERT_NE(cls, nullptr) << text << " level " << level;
                EXPECT_EQ(cls->minBridges, promisedBridges(text)) << text;
            }
        }
    }
    // And nothing beyond it.
    size_t planned = 0;
    for (const BridgeClass& cls : contentClasses()) {
        planned += static_cast<size_t>(cls.rows());
    }
    // Each played row was found in a class above, so equal totals mean that no planned row goes
    // unplayed.
    EXPECT_EQ(played.size(), planned);
}

// The committed source as bytes: what must not depend on the thread count.
std::string sourceText(const std::vector<ContentRow>& rows) {
    std::vector<SourceRow> source;
    for (const ContentRow& r : rows) {
        source.push_back({r.gtype, r.num, encodeData(r.level), encodeGrid(r.level)});
    }
    return formatSource({"test"}, source);
}

TEST(ContentGenerator, SameContentWhateverTheThreads) {
    // 4x4 with two bridges: a class that keeps the hardest of many candidates.
    const BridgeClass& cls = contentClasses()[1];
    std::vector<ContentRow> one, many;
    ContentOptions options;
    options.seed = 5;
    options.jobs = 1;
    ASSERT_TRUE(generateClass(cls, options, one));
    options.jobs = 4;
    ASSERT_TRUE(generateClass(cls, options, many));
    ASSERT_EQ(one.size(), 30u);
    EXPECT_EQ(sourceText(one), sourceText(many));
    for (size_t i = 0; i < one.size(); ++i) {
        EXPECT_EQ(one[i].num, 61 + static_cast<int>(i));
        const LevelGrade g = gradeLevel(one[i].level);
        EXPECT_TRUE(g.finished);
        // Compared exactly: grading the finished level again must reproduce the stored grade.
        EXPECT_EQ(g.score, one[i].grade);
        if (i > 0) {
            EXPECT_FALSE(easierThan(one[i], one[i - 1]));
        }
    }
}

}  // namespace
}  // namespace qz::levels
