#include "puzzle/DailyLevel.h"

#include "puzzle/levels/LevelCodec.h"
#include "puzzle/levels/LevelGenerator.h"
#include "puzzle/levels/Rng.h"

namespace qz::daily {

DailyPlan dailyPlanOf(int weekday) {
    // Monday to Sunday: the board grows, bridges come in mid-week, and the
    // more candidates a day draws the further its pick lies from the middle.
    static constexpr DailyPlan kWeek[7] = {
        {5, 0, 4, false}, {5, 1, 3, false}, {6, 0, 3, false}, {6, 1, 2, false},
        {7, 1, 2, true},  {7, 2, 2, true},  {8, 2, 3, true},
    };
    return kWeek[weekday >= 0 && weekday < 7 ? weekday : 0];
}

std::optional<DailyLevel> makeDailyLevel(Day day) {
    const DailyPlan plan = dailyPlanOf(weekdayOf(day));
    levels::GeneratorOptions options;
    options.size = plan.size;
    options.bridges = plan.bridges;
    const uint64_t seed = levels::mixSeed(kDailySalt, static_cast<uint64_t>(static_cast<uint32_t>(day)));
    std::optional<levels::GeneratedLevel> kept;
    for (int k = 0; k < plan.candidates; ++k) {
        auto level =
            levels::generateLevelWithRetries(options, levels::mixSeed(seed, static_cast<uint64_t>(k)));
        if (!level) {
            continue;
        }
        // The hardest tier first, then the grade: the tier is a whole
        // number, so a pick never hangs on the last bit of a sum.
        const bool better =
            !kept ||
            (plan.hardest ? level->hardestTier > kept->hardestTier ||
                                (level->hardestTier == kept->hardestTier && level->grade > kept->grade)
                          : level->hardestTier < kept->hardestTier ||
                                (level->hardestTier == kept->hardestTier && level->grade < kept->grade));
        if (better) {
            kept = std::move(level);
        }
    }
    if (!kept) {
        return std::nullopt;
    }
    DailyLevel out;
    out.day = day;
    out.size = plan.size;
    out.bridges = kept->level.bridgeCount();
    out.data = levels::encodeData(kept->level);
    out.data2 = levels::encodeGrid(kept->level);
    out.grade = kept->grade;
    out.hardestTier = kept->hardestTier;
    return out;
}

}  // namespace qz::daily
