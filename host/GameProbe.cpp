#include "host/GameProbe.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <typeinfo>
#include <vector>

#include "data/DailyStore.h"
#include "data/ProgressSnapshot.h"
#include "data/privateInfo.h"
#include "engine/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/platform/FileUtils.h"
#include "game/GameManager.h"
#include "popups/_basePopupLayer.h"
#include "puzzle/view/layerCells.h"
#include "scenes/_baseSceneLayer.h"

namespace {

template <typename T>
T* findInTree(qz::Node* node) {
    if (node == nullptr) {
        return nullptr;
    }
    if (auto* found = dynamic_cast<T*>(node)) {
        return found;
    }
    for (qz::Node* child : node->getChildren()) {
        if (T* found = findInTree<T>(child)) {
            return found;
        }
    }
    return nullptr;
}

qz::Node* runningScene() {
    return qz::Director::getInstance()->getRunningScene();
}

layerCells* shownBoard() {
    return findInTree<layerCells>(runningScene());
}

std::string boardJson(const layerCells& layer) {
    const BoardModel& m = layer.model();
    if (!m.isBuilt()) {
        return {};
    }
    const GameManager* gm = GameManager::getInstance();
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> w(buffer);
    w.StartObject();
    w.Key("pack");
    w.Int(gm->gameNo);
    w.Key("page");
    w.Int(gm->pageNo);
    w.Key("level");
    w.Int(gm->levelNo);
    w.Key("mode");
    w.Int(gm->gameMode);
    w.Key("size");
    w.Int(m.cellCount());
    w.Key("balls");
    w.StartArray();
    for (int k = 1; k <= m.maxBall(); ++k) {
        const TCELLPOS p = m.ballPos(k);
        w.StartArray();
        w.Int(p.x);
        w.Int(p.y);
        w.Int(k);
        w.EndArray();
    }
    w.EndArray();
    w.Key("bridges");
    w.StartArray();
    for (int x = 0; x < m.cellCount(); ++x) {
        for (int y = 0; y < m.cellCount(); ++y) {
            if (m.line({x, y}).isBridge()) {
                w.StartArray();
                w.Int(x);
                w.Int(y);
                w.EndArray();
            }
        }
    }
    w.EndArray();
    w.Key("moves");
    w.Int(m.moveCount());
    w.Key("filled");
    w.Int(m.filledCount());
    w.Key("cleared");
    w.Bool(m.isSolved());
    w.Key("perfect");
    w.Bool(m.isPerfect());
    w.EndObject();
    return buffer.GetString();
}

void intArray(rapidjson::Writer<rapidjson::StringBuffer>& w, const char* key,
              const std::vector<PackProgress>& packs, int PackProgress::*field) {
    w.Key(key);
    w.StartArray();
    for (const PackProgress& p : packs) {
        w.Int(p.*field);
    }
    w.EndArray();
}

// The player state as the game holds it; the results of the packs and the
// time-attack bests as their stores hold them on disk (every change is saved
// at once), read without touching the game's own loaded copies.
std::string progressJson() {
    ProgressSnapshot s;
    std::string error;
    if (!readProgressSnapshot(qz::FileUtils::getInstance()->getWritablePath(), s, error)) {
        return {};
    }
    const privateInfo* player = privateInfo::sharedInfo();
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> w(buffer);
    w.StartObject();
    w.Key("hints");
    w.Int64(player->hintCount);
    w.Key("stars");
    w.Int64(player->starCount);
    w.Key("howToShown");
    w.Bool(player->howToShown);
    w.Key("pages");
    w.StartArray();
    for (int pack = 0; pack < static_cast<int>(s.packs.size()); ++pack) {
        w.Int(player->getPageNoWithGameNo(pack));
    }
    w.EndArray();
    intArray(w, "solved", s.packs, &PackProgress::solved);
    intArray(w, "perfect", s.packs, &PackProgress::perfect);
    w.Key("timeAttack");
    w.StartArray();
    for (const auto& [index, best] : s.timeAttackBests) {
        w.StartArray();
        w.Int(index);
        w.Int(best);
        w.EndArray();
    }
    w.EndArray();
    // The daily store as its file holds it, once a day has been played
    // (scripts that never open the daily screen print what they always did).
    const qz::daily::DailyStore daily;
    if (daily.daysPlayed() > 0) {
        const qz::daily::Day today = daily.today(qz::daily::localToday());
        w.Key("daily");
        w.StartObject();
        w.Key("today");
        w.String(qz::formatDay(today).c_str());
        w.Key("streak");
        w.Int(daily.streak(today));
        w.Key("best");
        w.Int(daily.bestStreak());
        w.Key("played");
        w.Int(daily.daysPlayed());
        w.Key("days");
        w.StartArray();
        for (const auto& [day, r] : daily.results()) {
            w.StartArray();
            w.String(qz::formatDay(day).c_str());
            w.Int(r.moves);
            w.Bool(r.perfect);
            w.Int(r.hints);
            w.Int(r.whyUses);
            w.Bool(r.onTime);
            w.EndArray();
        }
        w.EndArray();
        w.EndObject();
    }
    w.EndObject();
    return buffer.GetString();
}

}  // namespace

qz::ScriptProbe makeGameProbe() {
    qz::ScriptProbe probe;
    probe.sceneName = [] {
        _baseSceneLayer* screen = findInTree<_baseSceneLayer>(runningScene());
        return screen != nullptr ? qz::plainClassName(typeid(*screen)) : std::string();
    };
    probe.popups = [] {
        std::vector<std::string> names;
        for (_basePopupLayer* popup : _basePopupLayer::_queuePopupLayer) {
            names.push_back(qz::plainClassName(typeid(*popup)));
        }
        return names;
    };
    probe.board = [] {
        layerCells* board = shownBoard();
        return board != nullptr ? boardJson(*board) : std::string();
    };
    probe.cellCentre = [](int x, int y, qz::Vec2& out) {
        layerCells* board = shownBoard();
        if (board == nullptr || !board->model().isBuilt() || !board->model().isOnBoard({x, y})) {
            return false;
        }
        out = board->convertToWorldSpace(GameManager::getInstance()->getScreenPos({x, y}));
        return true;
    };
    probe.progress = [sceneName = probe.sceneName] {
        // The start-up screen may be carrying an earlier version's files
        // over on its worker, which alone touches the stores meanwhile.
        return sceneName() == "introScene" ? std::string() : progressJson();
    };
    return probe;
}
