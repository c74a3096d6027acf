// The row of the pack list and the time-attack menu, in both of its modes.
#include <gtest/gtest.h>

#include "engine/nodes/Sprite.h"
#include "engine/text/Label.h"
#include "scenes/gamePackCell.h"
#include "tests/scenes/MenuFixture.h"

namespace {

using menus_test::MenuFixture;

// The tests share one pattern: make a cell, fill it with resetData(mode, index), then read its
// labels. A cell is meant to be refilled, so several tests call resetData repeatedly on the same
// one.
class GamePackCellTest : public MenuFixture {};

}  // namespace

TEST_F(GamePackCellTest, PackRowShowsNameDescriptionAndSolvedOverTotal) {
    // Solves two levels of pack 7 before the row is filled, which is where the 2 in "2/180" comes
    // from; the other two packs stay at 0.
    solveFirst(7, 2);
    gamePackCell* cell = gamePackCell::create(kWidth);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->getContentSize(), qz::Size(kWidth, gamePackCell::kHeight));
    ASSERT_NE(cell->getBackSprite(), nullptr);
    EXPECT_EQ(cell->getBackSprite()->getPosition(), qz::Vec2(kWidth / 2, 65));
    EXPECT_EQ(cell->getBackSprite()->getColor(), qz::Color3B(200, 200, 200));
    const struct {
        int pack;
        const char* name;
        const char* progress;
    } cases[] = {
        {0, "Regular1 Pack", "0/120"}, {2, "5x5 Mania Pack", "0/180"}, {7, "Crazy Cross Pack", "2/180"}};
    for (const auto& c : cases) {
        // The same cell serves every case, so each round also shows that the previous pack's texts
        // and colour are replaced.
        cell->resetData(gamePackCell::kModePack, c.pack);
        EXPECT_EQ(cell->getNameLabel()->getString(), c.name);
        // Colour and description are compared with the catalogue entry itself, while name and
        // progress are spelled out.
        EXPECT_EQ(cell->getNameLabel()->getColor(), qz::Color3B(gGameInfo[c.pack].color));
        EXPECT_EQ(cell->getDescLabel()->getString(), gGameInfo[c.pack].desc);
        EXPECT_EQ(cell->getProgressLabel()->getString(), c.progress);
    }
}

TEST_F(GamePackCellTest, TimeAttackRowShowsTheClockAndTheBestOrADash) {
    // Only entry 1 gets a record, so entry 0 below has to show the dash and entry 1 "7 Lv".
    newUserDatabaseManager::sharedManager()->updateBestTimeAttackWithGameNo(1, 7);
    gamePackCell* cell = gamePackCell::create(kWidth);
    ASSERT_NE(cell, nullptr);
    cell->resetData(gamePackCell::kModeTimeAttack, 0);
    EXPECT_EQ(cell->getNameLabel()->getString(), "4x4 Attack");
    EXPECT_EQ(cell->getDescLabel()->getString(), "Solve the each level during 4secs. (More:20secs)");
    // Time-attack descriptions are drawn at nine tenths of their size. The scale stays on the
    // label, so filling the cell as a pack row has to put it back to 1, as checked at the end.
    EXPECT_FLOAT_EQ(cell->getDescLabel()->getScale(), 0.9f);
    EXPECT_EQ(cell->getProgressLabel()->getString(), "-");  // never played
    cell->resetData(gamePackCell::kModeTimeAttack, 1);
    EXPECT_EQ(cell->getNameLabel()->getString(), "5x5 Attack");
    EXPECT_EQ(cell->getNameLabel()->getColor(), qz::Color3B(gGameInfo[1].color));
    EXPECT_EQ(cell->getProgressLabel()->getString(), "7 Lv");
    // Reused as a pack row, it looks like one again.
    cell->resetData(gamePackCell::kModePack, 1);
    EXPECT_FLOAT_EQ(cell->getDescLabel()->getScale(), 1.0f);
    EXPECT_EQ(cell->getProgressLabel()->getString(), "0/120");
}

TEST_F(GamePackCellTest, DescriptionsEndShortOfTheRowArrow) {
    gamePackCell* cell = gamePackCell::create(kWidth);
    ASSERT_NE(cell, nullptr);
    // The arrow's place is counted back from the right edge of the back sprite.
    const float arrow = cell->getBackSprite()->getContentSize().width - gamePackCell::kArrowInset;
    // The right edge of the description as drawn, for a label that starts at its x position. The
    // scale has to be counted in: a text 500 wide starting at 20 ends at 20 + 500 * 0.9 = 470 in a
    // time-attack row. The label is read anew at each call, so the result follows the latest
    // resetData.
    auto end = [cell] {
        const qz::Label* desc = cell->getDescLabel();
        return desc->getPositionX() + desc->getContentSize().width * desc->getScaleX();
    };
    // The loops run to the catalogue's own counts, so an entry added later is measured too.
    for (long i = 0; i < kTimeAttackEntries; ++i) {
        cell->resetData(gamePackCell::kModeTimeAttack, i);
        EXPECT_LE(end(), arrow) << cell->getDescLabel()->getString();
    }
    for (long pack = 0; pack < kPackCount; ++pack) {
        cell->resetData(gamePackCell::kModePack, pack);
        EXPECT_LE(end(), arrow) << cell->getDescLabel()->getString();
    }
}

TEST_F(GamePackCellTest, AnIndexOutsideTheCatalogueLeavesTheRowBlank) {
    gamePackCell* cell = gamePackCell::create(kWidth);
    ASSERT_NE(cell, nullptr);
    // Pairs of mode and index. Index 0 is valid for packs and for time attack alike, so in the
    // last pair it is the mode, 1, that has to be turned down.
    for (const auto& [mode, pack] :
         {std::pair{0, 15L}, std::pair{0, -1L}, std::pair{2, 6L}, std::pair{1, 0L}}) {
        // Fills the row first, so that blank labels prove the bad index cleared them and were not
        // just empty from the start.
        cell->resetData(gamePackCell::kModePack, 0);
        cell->resetData(mode, pack);
        EXPECT_EQ(cell->getNameLabel()->getString(), "") << mode << ":" << pack;
        EXPECT_EQ(cell->getProgressLabel()->getString(), "");
    }
}

TEST_F(GamePackCellTest, KoreanTextsComeFromTheStringFiles) {
    // The language is chosen before the row is filled, because resetData is what brings the texts
    // in.
    LocalizeManager::getInstance()->setSelectLanguage(LANGUAGE_KOREAN);
    gamePackCell* cell = gamePackCell::create(kWidth);
    ASSERT_NE(cell, nullptr);
    cell->resetData(gamePackCell::kModePack, 0);
    EXPECT_EQ(cell->getNameLabel()->getString(), "일반 1 팩");
    EXPECT_EQ(cell->getDescLabel()->getString(), "4x4부터 7x7까지");
    cell->resetData(gamePackCell::kModePack, 7);
    EXPECT_EQ(cell->getNameLabel()->getString(), "크레이지 크로스 팩");
    EXPECT_EQ(cell->getDescLabel()->getString(), "5x5부터 7x7까지, 다리 4개 이상");
    LocalizeManager::getInstance()->setSelectLanguage(LANGUAGE_JAPANESE);
    cell->resetData(gamePackCell::kModePack, 13);
    EXPECT_EQ(cell->getNameLabel()->getString(), "8x8マニアパック");
    LocalizeManager::getInstance()->setSelectLanguage(LANGUAGE_ENGLISH);
    // Same cell and same pack as just before, with only the language changed: filling the row
    // again is enough to switch its texts, and no new cell is needed.
    cell->resetData(gamePackCell::kModePack, 13);
    EXPECT_EQ(cell->getNameLabel()->getString(), "8x8 Mania Pack");
    EXPECT_EQ(cell->getDescLabel()->getString(), "All 8x8 with single~crazy Cross");
    LocalizeManager::getInstance()->setSelectLanguage(LANGUAGE_KOREAN);
    cell->resetData(gamePackCell::kModeTimeAttack, 2);
    EXPECT_EQ(cell->getNameLabel()->getString(), "6x6 타임 어택");
    EXPECT_EQ(cell->getDescLabel()->getString(), "판마다 16초 안에 푸세요. (추가 시간: 40초)");
}
