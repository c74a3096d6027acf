/*
 * Copies the board's content and the drawn line into the qz::levels form, has explainNext judge
 * it, and turns the answer into a text key and a cell. The model is only read, so asking changes
 * neither the line nor its counters.
 */
#include "puzzle/BoardWhy.h"

#include <array>

using qz::levels::WhyKind;
using qz::levels::WhyReason;

qz::levels::WhyAnswer askWhy(const BoardModel& model) {
    const int n = model.cellCount();
    if (!model.isBuilt() || n < kMinBoardSize || n > kMaxBoardSize) {
        return {};
    }
    qz::levels::Level level;
    level.size = n;
    for (int x = 0; x < n; ++x) {
        for (int y = 0; y < n; ++y) {
            const TCELLPOS pos{x, y};
            const int ball = model.ball(pos).number;
            // The bridge test comes first because a cell holds one value; otherwise ball 3 is
            // stored as 3, and a number below 1 as kEmpty.
            level.set(x, y,
                      model.line(pos).isBridge() ? qz::levels::kBridge
                      : ball >= 1                ? ball
                                                 : qz::levels::kEmpty);
        }
    }
    level.start = {model.startPos().x, model.startPos().y};
    level.moves = model.solution();
    std::vector<qz::levels::Cell> walk;
    walk.reserve(model.path().size());
    // Path order is kept, so a bridge crossed twice appears twice.
    for (const TCELLPOS& p : model.path()) {
        walk.push_back({p.x, p.y});
    }
    return qz::levels::explainNext(level, walk);
}

const char* whyTextKey(const qz::levels::WhyAnswer& answer) {
    if (answer.kind == WhyKind::kCannotFinish) {
        return "why_cannot_finish";
    }
    if (answer.kind != WhyKind::kStep) {
        return "";
    }
    // Indexed by WhyReason, so the order must match the enum; a reason added without its key
    // leaves a null pointer at the end, which the range check below does not catch.
    static constexpr std::array<const char*, static_cast<size_t>(WhyReason::kCount)> kKeys = {
        "why_bridge_straight", "why_cell_full",    "why_two_sides",  "why_one_side", "why_only_way",
        "why_no_loop",         "why_early_finish", "why_ball_order", "why_dead_end", "why_reach_next",
        "why_cut_off",         "why_region",       "why_counting",   "why_what_if",
    };
    const auto i = static_cast<size_t>(answer.reason);
    return i < kKeys.size() ? kKeys[i] : "";
}

TCELLPOS whyTakeBackCell(const qz::levels::WhyAnswer& answer) {
    if (answer.kind != WhyKind::kCannotFinish || answer.cells.empty()) {
        // Off the board, meaning no cell.
        return {-1, -1};
    }
    return {answer.cells.front().x, answer.cells.front().y};
}
