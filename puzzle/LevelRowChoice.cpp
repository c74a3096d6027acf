/*
 * Maps a play state to the number of the level row its board loads. chooseLevelRow rejects states
 * that name no row with 0, so valid rows start at 1. Only time attack consumes a draw from the
 * random source it is handed. Default sources look up one shared engine at each draw, and seeding
 * replaces that engine for all of them.
 */
#include "puzzle/LevelRowChoice.h"

#include <memory>
#include <random>

#include "game/catalog/GameInfo.h"
#include "puzzle/LevelCodec.h"

int timeAttackRowCount(int n) {
    switch (n) {
        case 4:
            return 90;
        case 5:
        case 6:
        case 7:
            return 180;
        case 8:
            return 60;
        default:
            return 0;
    }
}

int chooseLevelRow(const PlayState& play, const RandomSource& random) {
    if (play.cellCount < kMinBoardSize || play.cellCount > kMaxBoardSize) {
        return 0;
    }
    if (play.mode == kGameModeRegular) {
        // The catalogue does not check its indices, so they are checked here.
        if (play.pack < 0 || play.pack >= kPackCount || play.page < 0 ||
            play.page >= gGameInfo[play.pack].pageCount || play.level < 0 || play.level >= kLevelsPerPage) {
            return 0;
        }
        return getLevelRowNum(play.pack, play.page, play.level);
    }
    if (play.mode == kGameModeDaily) {
        return 1;
    }
    if (play.mode == kGameModeTimeAttack && random) {
        const auto rows = static_cast<std::uint32_t>(timeAttackRowCount(play.cellCount));
        // The size check above keeps rows from being 0 here. The remainder is 0 to rows - 1, so 1
        // is added: for size 5, a draw of 361 gives 361 % 180 = 1, row 2.
        return static_cast<int>(random() % rows) + 1;
    }
    return 0;
}

namespace {

// The engine every default source shares once a seed is given; empty before.
std::shared_ptr<std::mt19937>& seededEngine() {
    static std::shared_ptr<std::mt19937> engine;
    return engine;
}

}  // namespace

RandomSource defaultRandomSource() {
    auto own = std::make_shared<std::mt19937>(std::random_device{}());
    return [own]() {
        // Looked up per draw, not when the source is made, so sources created before the seeding
        // switch over as well.
        const std::shared_ptr<std::mt19937>& seeded = seededEngine();
        std::mt19937& engine = seeded ? *seeded : *own;
        return static_cast<std::uint32_t>(engine());
    };
}

void seedDefaultRandomSources(std::uint32_t seed) {
    seededEngine() = std::make_shared<std::mt19937>(seed);
}
