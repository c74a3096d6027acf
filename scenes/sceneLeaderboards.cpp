/*
 * Turns a list of stored bests into rows of name, value and day under two headings. Both
 * createScene and createSceneAgain go through create to initWithBests, which walks the fixed
 * leaderboard table and looks up each entry's best by id. The bests and the focus id are kept as
 * members, so that createSceneAgain can build an equal scene from the same data without asking the
 * store again.
 */
#include "scenes/sceneLeaderboards.h"

#include <cstdio>
#include <ctime>

#include "engine/nodes/Scene.h"
#include "game/catalog/GameInfo.h"
#include "game/catalog/GameServiceIds.h"
#include "scenes/LocalizedText.h"

namespace {

constexpr qz::Color3B kBestColor{197, 170, 40};
constexpr qz::Color3B kFocusColor{90, 197, 40};
constexpr qz::Color3B kNoneColor{120, 120, 120};
constexpr qz::Color3B kPackHeading{40, 131, 197};
constexpr qz::Color3B kTimeAttackHeading{197, 40, 97};

// The result points into the vector passed in, so it holds only while that vector is alive and
// unchanged. Null means that no best is stored for the id.
const LocalGameServiceStore::Best* bestOf(const std::vector<LocalGameServiceStore::Best>& bests,
                                          const char* id) {
    for (const LocalGameServiceStore::Best& row : bests) {
        if (row.id == id) {
            return &row;
        }
    }
    return nullptr;
}

}  // namespace

std::string sceneLeaderboards::formatMilliseconds(long long ms) {
    if (ms < 0) {
        ms = 0;
    }
    // For 3723004 ms this is 3723 seconds: 1 hour, 3723 / 60 % 60 = 2 minutes, 3 seconds and 4 ms,
    // giving "1:02:03.004". Below an hour the minutes lead and are not padded.
    const long long seconds = ms / 1000;
    char text[48];
    if (seconds >= 3600) {
        std::snprintf(text, sizeof text, "%lld:%02lld:%02lld.%03lld", seconds / 3600, seconds / 60 % 60,
                      seconds % 60, ms % 1000);
    } else {
        std::snprintf(text, sizeof text, "%lld:%02lld.%03lld", seconds / 60, seconds % 60, ms % 1000);
    }
    return text;
}

std::string sceneLeaderboards::formatDay(long long seconds) {
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm local{};
    if (localtime_r(&t, &local) == nullptr) {
        return "";
    }
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

qz::Scene* sceneLeaderboards::createScene(std::vector<LocalGameServiceStore::Best> bests,
                                          std::string focusId) {
    // The layer comes first, so a failed init returns before a scene has been made.
    sceneLeaderboards* layer = create(std::move(bests), std::move(focusId));
    if (layer == nullptr) {
        return nullptr;
    }
    qz::Scene* scene = qz::Scene::create();
    scene->addChild(layer);
    return scene;
}

qz::Scene* sceneLeaderboards::createSceneAgain() const {
    return createScene(bests_, focusId_);
}

sceneLeaderboards* sceneLeaderboards::create(std::vector<LocalGameServiceStore::Best> bests,
                                             std::string focusId) {
    auto* layer = new sceneLeaderboards();
    if (!layer->initWithBests(bests, focusId)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool sceneLeaderboards::initWithBests(const std::vector<LocalGameServiceStore::Best>& bests,
                                      const std::string& focusId) {
    if (!initWithTitle(localizedText("gs_leaderboards"))) {
        return false;
    }
    bests_ = bests;
    focusId_ = focusId;
    for (int i = 0; i < kLeaderboardCount; ++i) {
        const LeaderboardInfo& info = leaderboardInfo(i);
        // Headings are placed by index, which relies on the table listing its kPackCount pack
        // boards before the time attack ones.
        if (i == 0) {
            addHeading(localizedText("gs_pack_times"), kPackHeading);
        } else if (i == kPackCount) {
            addHeading(localizedText("gs_time_attack"), kTimeAttackHeading);
        }
        const std::string name =
            info.pack >= 0 ? localizedFill("gs_pack_%s", {localizedText(gGameInfo[info.pack].name)})
                           : localizedFill("gs_board_size_%dx%d",
                                           {std::to_string(info.boardSize), std::to_string(info.boardSize)});
        const LocalGameServiceStore::Best* best = bestOf(bests, info.id);
        // A board without a best keeps its row, with a dash and a blank day.
        if (best == nullptr) {
            addRow(name, "-", " ", kNoneColor);
            continue;
        }
        const std::string value = info.lowerIsBetter
                                      ? formatMilliseconds(best->score)
                                      : localizedFill("gs_boards_%d", {std::to_string(best->score)});
        addRow(name, value, formatDay(best->setAt), focusId == info.id ? kFocusColor : kBestColor);
    }
    return true;
}
