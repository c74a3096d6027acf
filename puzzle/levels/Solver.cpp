#include "puzzle/levels/Solver.h"

#include <algorithm>
#include <array>
#include <bit>

namespace qz::levels {
namespace {

using Bits = uint64_t;

constexpr Bits kRow0 = 0x0101010101010101ull;  // y == 0 in every column
constexpr Bits kRow7 = kRow0 << 7;

inline Bits bitOf(int b) {
    return Bits{1} << b;
}

struct JumpPair {
    int from;
    int to;
};

class Search {
  public:
    Search(const Level& level, const SolveLimits& limits) : limits_(limits), n_(level.size) {}
    bool prepare(const Level& level);
    void run(SolveResult& out);

  private:
    Bits spread(Bits s) const {
        return (((s << 1) & ~kRow0) | ((s >> 1) & ~kRow7) | (s << 8) | (s >> 8)) & ordinary_;
    }
    // Cells whose neighbour in direction d (0 right, 1 left, 2 up, 3 down) is in s.
    static Bits towards(int d, Bits s) {
        switch (d) {
            case 0:
                return s >> 8;
            case 1:
                return s << 8;
            case 2:
                return (s >> 1) & ~kRow7;
            default:
                return (s << 1) & ~kRow0;
        }
    }
    // Cells that reach a cell of `avail` in direction d, straight across any
    // bridges between: the far end of a bridge pass counts as a neighbour.
    Bits reachesAcross(int d, Bits avail) const {
        Bits seen = avail;
        for (int k = 0; k < maxRun_; ++k) {
            seen = avail | (bridges_ & towards(d, seen));
        }
        return towards(d, seen) & ordinary_;
    }
    // Flood of `fill` within `region`, bridges passed straight only.
    Bits flood(Bits fill, Bits region) const;
    // Returns false when the state cannot be completed; otherwise `forced`
    // holds the cell the head must move to next, or 0.
    bool analyse(int head, Bits free, int target, Bits& forced) const;
    bool parityFits(int head, Bits avail) const;
    void dfs(int head, int prev, Bits free, int target);
    std::vector<Cell> expand() const;

    SolveLimits limits_;
    int n_;
    Bits board_ = 0;
    Bits ordinary_ = 0;
    Bits black_ = 0;
    std::array<int, 64> ball_{};         // ball number per bit, 0 none
    std::array<int, 65> ballBit_{};      // bit per ball number
    std::array<Bits, 65> laterBalls_{};  // balls numbered above t
    std::array<Bits, 64> gridNbr_{};
    std::array<Bits, 64> jumpNbr_{};
    Bits bridges_ = 0;
    int maxRun_ = 0;                    // longest straight run of bridges
    std::array<Bits, 4> bridgeSide_{};  // ordinary cells with a bridge in direction d
    std::vector<JumpPair> sameColour_;  // jump edges joining cells of one colour, once each
    int balls_ = 0;
    int endBit_ = 0;
    Bits endMask_ = 0;

    std::array<int, 64> path_{};
    int depth_ = 0;
    uint64_t nodes_ = 0;
    bool aborted_ = false;
    SolveResult* out_ = nullptr;
};

bool Search::prepare(const Level& level) {
    if (!gridIsWellFormed(level)) {
        return false;
    }
    balls_ = level.ballCount();
    for (int x = 0; x < n_; ++x) {
        for (int y = 0; y < n_; ++y) {
            const int b = x * 8 + y;
            board_ |= bitOf(b);
            const int v = level.at(x, y);
            if (v != kBridge) {
                ordinary_ |= bitOf(b);
            } else {
                bridges_ |= bitOf(b);
            }
            if ((x + y) % 2 == 0) {
                black_ |= bitOf(b);
            }
            if (v != kBridge && v > 0) {
                ball_[b] = v;
                ballBit_[v] = b;
            }
        }
    }
    for (int t = 0; t <= balls_; ++t) {
        for (int k = t + 1; k <= balls_; ++k) {
            laterBalls_[t] |= bitOf(ballBit_[k]);
        }
    }
    endBit_ = ballBit_[balls_];
    endMask_ = bitOf(endBit_);
    for (int x = 0; x < n_; ++x) {
        for (int y = 0; y < n_; ++y) {
            if (level.at(x, y) == kBridge) {
                continue;
            }
            const int b = x * 8 + y;
            for (int d = 0; d < 4; ++d) {
                int nx = x + kDx[d];
                int ny = y + kDy[d];
                if (!level.onBoard(nx, ny)) {
                    continue;
                }
                if (level.at(nx, ny) != kBridge) {
                    gridNbr_[b] |= bitOf(nx * 8 + ny);
                    continue;
                }
                bridgeSide_[d] |= bitOf(b);
                int run = 0;
                while (level.onBoard(nx, ny) && level.at(nx, ny) == kBridge) {
                    nx += kDx[d];
                    ny += kDy[d];
                    ++run;
                }
                maxRun_ = std::max(maxRun_, run);
                if (!level.onBoard(nx, ny)) {
                    return false;  // unreachable for interior bridges
                }
                const int p = nx * 8 + ny;
                jumpNbr_[b] |= bitOf(p);
                if (b < p && ((black_ >> b) & 1) == ((black_ >> p) & 1)) {
                    sameColour_.push_back({b, p});
                }
            }
        }
    }
    return true;
}

Bits Search::flood(Bits fill, Bits region) const {
    if (bridges_ == 0) {
        for (;;) {
            const Bits grown = fill | (spread(fill) & region);
            if (grown == fill) {
                return fill;
            }
            fill = grown;
        }
    }
    // Bridges are entered along one axis and left along the same one, so the
    // flood keeps the bridges it reached across and those it reached up or down
    // apart. A bridge pass already used leads only to cells off the region.
    Bits across = 0, upDown = 0;
    for (;;) {
        const Bits h = fill | across;
        const Bits v = fill | upDown;
        const Bits hs = ((h << 8) | (h >> 8)) & board_;
        const Bits vs = (((v << 1) & ~kRow0) | ((v >> 1) & ~kRow7)) & board_;
        const Bits grown = fill | ((hs | vs) & region);
        const Bits nextAcross = across | (hs & bridges_);
        const Bits nextUpDown = upDown | (vs & bridges_);
        if (grown == fill && nextAcross == across && nextUpDown == upDown) {
            return fill;
        }
        fill = grown;
        across = nextAcross;
        upDown = nextUpDown;
    }
}

bool Search::parityFits(int head, Bits avail) const {
    // The rest of the line alternates colours except across jump edges that
    // join cells of one colour; each such edge lets the count slip by one.
    const int d = std::popcount(avail & black_) - std::popcount(avail & ~black_ & board_);
    int same = 0;
    for (const JumpPair& j : sameColour_) {
        if (((avail >> j.from) & 1) && ((avail >> j.to) & 1)) {
            ++same;
        }
    }
    if (same == 0) {
        const bool hBlack = (black_ >> head) & 1;
        const bool eBlack = (black_ >> endBit_) & 1;
        const int expected = hBlack == eBlack ? (hBlack ? 1 : -1) : 0;
        return d == expected;
    }
    return d <= same + 1 && -d <= same + 1;
}

bool Search::analyse(int head, Bits free, int target, Bits& forced) const {
    forced = 0;
    const Bits hb = bitOf(head);
    const Bits avail = free | hb;

    // Every free cell needs two line ends available (the last ball one). A
    // cell next to a bridge owes it a pass: its end across the bridge must
    // still be available.
    Bits ge1 = 0, ge2 = 0, ge3 = 0;
    for (int d = 0; d < 4; ++d) {
        Bits m;
        if (bridges_ == 0) {
            m = towards(d, avail) & free;
        } else {
            m = reachesAcross(d, avail) & free;
            if ((bridgeSide_[d] & free & ~m) != 0) {
                return false;  // the bridge pass it owes can no longer be made
            }
        }
        ge3 |= ge2 & m;
        ge2 |= ge1 & m;
        ge1 |= m;
    }
    if ((free & ~endMask_ & ~ge2) != 0 || (ge1 & endMask_) == 0) {
        return false;
    }
    // A cell whose only two ends are the head and one other must be entered next.
    const Bits headNbr = (gridNbr_[head] | jumpNbr_[head]) & free;
    const Bits must = free & ~endMask_ & ge2 & ~ge3 & headNbr;
    if (must != 0 && (limits_.rules & kRuleForcedMoves) != 0) {
        if ((must & (must - 1)) != 0) {
            return false;
        }
        forced = must;
    }
    if ((limits_.rules & kRuleForcedMoves) != 0 && (endMask_ & headNbr & ~ge2) != 0 && free != endMask_) {
        return false;  // the last ball would be left with no way in
    }

    // The next ball must be reachable without passing a later ball, and all
    // free cells reachable at all.
    const Bits before = (limits_.rules & kRuleBallOrder) != 0 ? free & ~laterBalls_[target] : free;
    Bits fill = flood(hb, before);
    if ((limits_.rules & kRuleBallOrder) != 0 && ((fill >> ballBit_[target]) & 1) == 0) {
        return false;
    }
    fill = flood(fill, free);
    return (free & ~fill) == 0;
}

void Search::dfs(int head, int prev, Bits free, int target) {
    ++nodes_;
    if (limits_.maxNodes != 0 && nodes_ > limits_.maxNodes) {
        aborted_ = true;
        return;
    }
    path_[depth_++] = head;
    if (free == 0) {
        ++out_->solutions;
        out_->walks.push_back(expand());
        --depth_;
        return;
    }
    Bits forced = 0;
    if (analyse(head, free, target, forced)) {
        Bits moves = (gridNbr_[head] | jumpNbr_[head]) & free;
        // An unused jump edge of the head must be the next step.
        Bits owed = jumpNbr_[head] & ~(prev >= 0 ? bitOf(prev) : 0);
        if (owed != 0) {
            if ((owed & (owed - 1)) != 0 || (owed & free) == 0) {
                moves = 0;
            } else {
                moves = owed;
            }
        }
        if (forced != 0) {
            moves &= forced;
        }
        while (moves != 0 && !aborted_ && out_->solutions < limits_.maxSolutions) {
            const int c = std::countr_zero(moves);
            moves &= moves - 1;
            const int ball = ball_[c];
            int next = target;
            if (ball != 0) {
                if (ball != target || (ball == balls_ && free != bitOf(c))) {
                    continue;
                }
                next = target + 1;
            }
            dfs(c, head, free & ~bitOf(c), next);
        }
    }
    --depth_;
}

std::vector<Cell> Search::expand() const {
    std::vector<Cell> walk;
    for (int i = 0; i < depth_; ++i) {
        Cell c{path_[i] / 8, path_[i] % 8};
        if (i > 0) {
            // Fill in the bridge cells of a jump edge.
            const Cell& last = walk.back();
            const int sx = (c.x > last.x) - (c.x < last.x);
            const int sy = (c.y > last.y) - (c.y < last.y);
            for (Cell k{last.x + sx, last.y + sy}; !(k == c); k = {k.x + sx, k.y + sy}) {
                walk.push_back(k);
            }
        }
        walk.push_back(c);
    }
    return walk;
}

void Search::run(SolveResult& out) {
    out_ = &out;
    const int start = ballBit_[1];
    const Bits free = ordinary_ & ~bitOf(start);
    // Every step removes the head's colour and moves to the other one, so the
    // colour count holds at every node once it holds at the root: checked once.
    if ((limits_.rules & kRuleParity) != 0 && !parityFits(start, ordinary_)) {
        out.nodes = 1;
        return;
    }
    dfs(start, -1, free, 2);
    out.nodes = nodes_;
    out.complete = !aborted_;
}

}  // namespace

bool gridIsWellFormed(const Level& level) {
    if (level.size < kMinSize || level.size > kMaxSize) {
        return false;
    }
    std::array<int, 100> seen{};
    int k = 0;
    for (int x = 0; x < level.size; ++x) {
        for (int y = 0; y < level.size; ++y) {
            const int v = level.at(x, y);
            if (v == kBridge) {
                if (x == 0 || y == 0 || x == level.size - 1 || y == level.size - 1) {
                    return false;
                }
            } else if (v < 0 || v > kMaxSize * kMaxSize) {
                return false;
            } else if (v > 0) {
                if (seen[v]++ != 0) {
                    return false;
                }
                k = std::max(k, v);
            }
        }
    }
    if (k < 2) {
        return false;
    }
    for (int v = 1; v <= k; ++v) {
        if (seen[v] != 1) {
            return false;
        }
    }
    return true;
}

SolveResult solveLevel(const Level& level, const SolveLimits& limits) {
    SolveResult out;
    Search search(level, limits);
    if (!search.prepare(level)) {
        out.valid = false;
        out.complete = true;
        return out;
    }
    search.run(out);
    return out;
}

}  // namespace qz::levels
