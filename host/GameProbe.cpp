/*
 * Answers an input script's questions about the running game: which screen and popups are up,
 * where it can be touched, and the board and the progress as JSON text. The callbacks hold no node
 * and look up what they need when called, so they follow a change of scene. Touch targets come
 * from one recursive walk of the node tree, which carries down whether the enclosing menu is
 * enabled and gives every rectangle in scene coordinates. An empty string means there is nothing
 * to report, such as no built board or progress that cannot be read.
 */
#include "host/GameProbe.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <cmath>
#include <typeinfo>
#include <vector>

#include "data/DailyStore.h"
#include "data/ProgressSnapshot.h"
#include "data/privateInfo.h"
#include "engine/Director.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItem.h"
#include "engine/nodes/Scene.h"
#include "engine/platform/FileUtils.h"
#include "game/GameManager.h"
#include "popups/_basePopupLayer.h"
#include "puzzle/view/layerCells.h"
#include "scenes/_baseSceneLayer.h"
#include "toolkit/ListExItem.h"
#include "toolkit/ListViewEx.h"
#include "toolkit/SlidingMenuGrid.h"

namespace {

qz::Node* runningScene() {
    return qz::Director::getInstance()->getRunningScene();
}

layerCells* shownBoard() {
    return qz::findInTree<layerCells>(runningScene());
}

std::string boardJson(const layerCells& layer) {
    const BoardModel& m = layer.model();
    if (!m.isBuilt()) {
        return {};
    }
    // The level's place and mode come from the game manager; the size, balls, bridges and counts
    // come from the board's model.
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
    // Balls are numbered from 1, and each is written as column, row, number: ball 1 at column 0,
    // row 3 becomes [0,3,1].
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
    // Bridges come out column by column, so the order depends on the cells and not on how the line
    // was drawn.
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

// Writes one field of every pack as an array under the key. The member pointer picks the field,
// and a value's place in the array is its pack's index.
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
    // Read before any JSON is written, so a failure gives an empty string and never half an
    // object.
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
    // Counted by the snapshot's packs, so that pages, solved and perfect have the same length and
    // line up by index.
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
        // The streak below is asked for this same day, so the two values printed belong together.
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

// A node's local rectangle in the scene's (design) coordinates.
qz::Rect worldRect(const qz::Node* node, qz::Rect local) {
    // Two opposite corners are converted and then sorted, so the size stays positive even when a
    // parent's scale flips an axis.
    const qz::Vec2 a = node->convertToWorldSpace(local.origin);
    const qz::Vec2 b = node->convertToWorldSpace({local.getMaxX(), local.getMaxY()});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

// A node's own flag is not enough, since a hidden parent hides it too; the walk goes up to the
// root.
bool shownWithAncestors(const qz::Node* node) {
    for (; node != nullptr; node = node->getParent()) {
        if (!node->isVisible()) {
            return false;
        }
    }
    return true;
}

// Adds what can be touched in the node's subtree to the list, parents before children. The
// pressable flag is passed by value, so a disabled menu affects its own descendants and not its
// siblings. A null node adds nothing, which covers a game with no running scene, and a hidden node
// ends the walk for its whole subtree.
void collectTargets(qz::Node* node, bool pressable, std::vector<qz::TouchTarget>& out) {
    if (node == nullptr || !node->isVisible()) {
        return;
    }
    if (auto* menu = dynamic_cast<qz::Menu*>(node)) {
        pressable = pressable && menu->isEnabled();
    }
    if (auto* item = dynamic_cast<qz::MenuItem*>(node)) {
        // An item counts only as a direct child of a menu, because it is the menu that tests the
        // touch. Whether or not it is added, the walk does not go into the item's children.
        if (pressable && item->isEnabled() && dynamic_cast<qz::Menu*>(item->getParent()) != nullptr) {
            // A menu tests its items' rectangles in its own space.
            out.push_back({"button", worldRect(item->getParent(), item->rect())});
        }
        return;
    }
    if (auto* list = dynamic_cast<ListViewEx*>(node)) {
        const qz::Size view = list->getViewSize();
        for (const ListExItem* row : list->getShownItems()) {
            const int i = row->getIdx();
            // Row tops are measured downwards from the start of the content, while node
            // coordinates run upwards from the bottom of the view. In a view 400 high with offset
            // 0, a row at 350 that is 100 high has its top at 50 and its full bottom at -50; it is
            // cut to 0..50.
            const float top = view.height - (list->getRowTop(i) - list->getContentOffset());
            const float fullBottom = top - list->getRowHeight(i);
            const float bottom = std::max(0.0f, fullBottom);
            const float shownTop = std::min(top, view.height);
            // Rows scrolled wholly out of the view have no height left after the cut and are
            // skipped.
            if (shownTop > bottom) {
                // The last value is true when the view cuts the row at either edge, so a partly
                // shown row can be told from a whole one.
                out.push_back({"row", worldRect(list, {0.0f, bottom, view.width, shownTop - bottom}),
                               shownTop < top || bottom > fullBottom});
            }
        }
        return;
    }
    if (auto* grid = dynamic_cast<SlidingMenuGrid*>(node)) {
        const qz::Size win = qz::Director::getInstance()->getWinSize();
        for (const qz::LayerColor* tile : grid->getItems()) {
            // The tiles are taken straight from the grid and not reached by the walk, so their
            // parents' visibility has to be checked here.
            if (tile == nullptr || !shownWithAncestors(tile)) {
                continue;
            }
            const qz::Size size = tile->getContentSize();
            const qz::Rect r = worldRect(tile, {0.0f, 0.0f, size.width, size.height});
            // Only the page on show: tiles of the others lie beside the window.
            if (r.getMaxX() > 0.0f && r.getMinX() < win.width) {
                out.push_back({"tile", r});
            }
        }
        return;
    }
    if (auto* board = dynamic_cast<layerCells*>(node)) {
        const BoardModel& m = board->model();
        const GameManager* gm = GameManager::getInstance();
        if (m.isBuilt()) {
            // Each cell's target is a square of one pitch around its centre, so neighbouring
            // targets meet without a gap: with a pitch of 60, a centre at 90 covers 60 to 120.
            const float half = gm->cellPitch * 0.5f;
            for (int y = 0; y < gm->cellCount; ++y) {
                for (int x = 0; x < gm->cellCount; ++x) {
                    const qz::Vec2 c = gm->getScreenPos({x, y});
                    out.push_back({"cell", worldRect(board, {c.x - half, c.y - half, 2 * half, 2 * half})});
                }
            }
        }
    }
    // The board does not return above, so nodes placed on it are searched as well, after its
    // cells.
    for (qz::Node* child : node->getChildren()) {
        collectTargets(child, pressable, out);
    }
}

}  // namespace

qz::ScriptProbe makeGameProbe() {
    qz::ScriptProbe probe;
    probe.sceneName = [] {
        _baseSceneLayer* screen = qz::findInTree<_baseSceneLayer>(runningScene());
        // The typeid of the object itself gives the class of the actual screen, not of the base it
        // was found by; the progress callback compares this name.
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
        // The tests run in this order because the later ones need a board. When one fails, out
        // keeps its old value.
        if (board == nullptr || !board->model().isBuilt() || !board->model().isOnBoard({x, y})) {
            return false;
        }
        // The game manager gives the centre in the board's own space, so the board node has to
        // convert it.
        out = board->convertToWorldSpace(GameManager::getInstance()->getScreenPos({x, y}));
        return true;
    };
    probe.targets = [] {
        std::vector<qz::TouchTarget> out;
        qz::Node* scene = runningScene();
        // A popup takes every touch: only its own buttons can be pressed.
        if (_basePopupLayer* popup = _basePopupLayer::topPopup()) {
            collectTargets(popup, true, out);
        } else {
            collectTargets(scene, true, out);
        }
        return out;
    };
    // The callback is copied into the capture, since probe is a local that is gone by the time a
    // script asks.
    probe.progress = [sceneName = probe.sceneName] {
        // The start-up screen may be carrying an earlier version's files
        // over on its worker, which alone touches the stores meanwhile.
        return sceneName() == "introScene" ? std::string() : progressJson();
    };
    return probe;
}
