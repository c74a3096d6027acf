#include "tools/levels/ContentGenerator.h"

#include <algorithm>
#include <atomic>
#include <optional>
#include <set>
#include <thread>

#include "puzzle/levels/LevelGenerator.h"
#include "puzzle/levels/SimulatedPlayer.h"
#include "puzzle/levels/Symmetry.h"

namespace qz::levels {
namespace {

// Per-size proof budgets: large enough for real deductions, small enough that
// proving every shipped level stays well under a second.
uint64_t proofBudget(int size) {
    switch (size) {
        case 4:
        case 5:
            return 8000;
        case 6:
            return 16000;
        case 7:
            return 30000;
        default:
            return 40000;
    }
}

// Bridges force much of a line by themselves, so a bridge class made like
// a bridge-free one plays easier than the class with fewer bridges, and hard
// levels with many bridges are rare. So the class with the most bridges of a
// size is made first, each slot the hardest of several candidates, and each
// class with fewer bridges is then dealt from a pool of several candidates
// per slot, page for page, the hardest levels that are still no harder than
// the page above it (see `select`): every pack with more bridges is then no
// easier than the one with fewer.
// The class with the most bridges keeps the harder part of a pool of two
// per slot: its easiest page must still be no easier than the easiest the
// class below can be dealt. On 5x5 to 7x7, where hard boards with many
// bridges are rare, each pool entry is the hardest of several candidates and
// the harder half is kept; on 8x8 single candidates do, and the kept levels
// are spread evenly over the harder three quarters, which keeps the grade's
// range wide enough for the two measures to agree. 4x4 has one bridge class,
// and its page comes before 5x5 ones in its pack, so it stays as made.
bool isTopClass(const BridgeClass& cls, const std::vector<ContentRow>* above) {
    return above == nullptr && cls.minBridges > 0 && cls.size > kMinSize;
}

int candidatesPerSlot(const BridgeClass& cls, const std::vector<ContentRow>* above) {
    if (!isTopClass(cls, above) || cls.size == kMaxSize) {
        return 1;
    }
    return cls.size == 5 ? 4 : 3;  // 5x5 boards are cheap to make, and their hard ones rare
}

// The harder part of a top class's pool that its levels are spread over.
double keptPart(const BridgeClass& cls) {
    return cls.size == kMaxSize ? 0.75 : 0.5;
}

int poolPerSlot(const BridgeClass& cls, const std::vector<ContentRow>* above) {
    if (isTopClass(cls, above)) {
        return 2;
    }
    if (above == nullptr) {
        return 1;
    }
    return cls.size == 5 ? 6 : 4;
}

struct Slot {
    int attempt = 0;
    std::vector<GeneratedLevel> pool;
    bool filled = false;
};

uint64_t slotSeed(uint64_t seed, const BridgeClass& cls, int slot, int attempt) {
    uint64_t s = mixSeed(seed, static_cast<uint64_t>(cls.size));
    s = mixSeed(s, static_cast<uint64_t>(cls.blocks.front()));
    s = mixSeed(s, static_cast<uint64_t>(slot));
    return mixSeed(s, static_cast<uint64_t>(attempt));
}

// Runs job(i) for i in [0, n) on up to `jobs` threads.
template <typename Job>
void parallelFor(size_t n, int jobs, Job job) {
    std::atomic<size_t> next{0};
    auto worker = [&] {
        for (size_t i = next++; i < n; i = next++) {
            job(i);
        }
    };
    const int threads = std::max(1, std::min<int>(jobs, static_cast<int>(n)));
    std::vector<std::thread> pool;
    for (int t = 1; t < threads; ++t) {
        pool.emplace_back(worker);
    }
    worker();
    for (std::thread& t : pool) {
        t.join();
    }
}

void fill(const BridgeClass& cls, const ContentOptions& options, int perSlot, int candidates,
          std::vector<Slot>& slots, const std::vector<int>& pending) {
    parallelFor(pending.size(), options.jobs, [&](size_t j) {
        if (pending[j] < 0) {
            return;  // a marker, not a slot
        }
        Slot& slot = slots[pending[j]];
        const uint64_t seed = slotSeed(options.seed, cls, pending[j], slot.attempt);
        Rng pick(seed);
        GeneratorOptions g;
        g.size = cls.size;
        g.bridges = cls.minBridges + pick.below(cls.maxBridges - cls.minBridges + 1);
        g.proofBudget = proofBudget(cls.size);
        slot.pool.clear();
        slot.filled = true;
        for (int c = 0; c < perSlot; ++c) {
            std::optional<GeneratedLevel> best;
            for (int k = 0; k < candidates; ++k) {
                std::optional<GeneratedLevel> level = generateLevelWithRetries(g, pick.next());
                if (level && (!best || level->grade > best->grade)) {
                    best = std::move(level);
                }
            }
            if (!best) {
                slot.filled = false;
                return;
            }
            slot.pool.push_back(std::move(*best));
        }
    });
}

struct Candidate {
    double grade = 0;
    int slot = 0;
    int index = 0;  // in the slot's pool
};

bool byGrade(const Candidate& a, const Candidate& b) {
    if (a.grade != b.grade) {
        return a.grade < b.grade;
    }
    return a.slot != b.slot ? a.slot < b.slot : a.index < b.index;
}

// The grades of a class, per position of its blocks in play order,
// each sorted.
std::vector<std::vector<double>> positions(const BridgeClass& cls, const std::vector<ContentRow>& rows) {
    std::vector<std::vector<double>> out(cls.blocks.size());
    for (const ContentRow& r : rows) {
        const int block = (r.num - 1) / kBlockRows;
        for (size_t k = 0; k < cls.blocks.size(); ++k) {
            if (cls.blocks[k] == block) {
                out[k].push_back(r.grade);
            }
        }
    }
    for (auto& v : out) {
        std::sort(v.begin(), v.end());
    }
    return out;
}

// Chooses the class's rows from the pool, position by position in play
// order: for each level of the page at the same position of the class above
// (more bridges), the hardest candidate left that is no harder; the easiest
// left when none is. Every chosen page is so dominated, level for level, by
// its page above, and dealing the chosen levels sorted keeps that. Without a
// class above, the harder part of the pool (keptPart) is the class.
std::vector<Candidate> select(const BridgeClass& cls, std::vector<Candidate> pool,
                              const std::vector<std::vector<double>>& above) {
    std::sort(pool.begin(), pool.end(), byGrade);
    if (above.empty()) {
        // Spread evenly over the harder part of the pool.
        const size_t keep = std::min<size_t>(pool.size(), static_cast<size_t>(cls.rows()));
        if (keep == pool.size() || keep < 2) {
            pool.erase(pool.begin(), pool.end() - static_cast<std::ptrdiff_t>(keep));
            return pool;
        }
        const size_t first =
            std::min(pool.size() - keep, static_cast<size_t>(pool.size() * (1 - keptPart(cls))));
        std::vector<Candidate> out;
        for (size_t i = 0; i < keep; ++i) {
            // Rounded to the nearest, from `first` to the last: distinct, as
            // the stretch holds at least `keep` candidates.
            out.push_back(pool[first + ((pool.size() - 1 - first) * i * 2 + (keep - 1)) / (2 * (keep - 1))]);
        }
        return out;
    }
    std::vector<bool> used(pool.size(), false);
    std::vector<Candidate> chosen;
    for (size_t k = 0; k < cls.blocks.size(); ++k) {
        const std::vector<double>& target = k < above.size() ? above[k] : above.back();
        for (int i = 0; i < kBlockRows; ++i) {
            const double most = i < static_cast<int>(target.size()) ? target[i] : 1e300;
            int at = -1;
            for (size_t j = pool.size(); j-- > 0;) {
                if (!used[j] && pool[j].grade <= most) {
                    at = static_cast<int>(j);
                    break;
                }
            }
            for (size_t j = 0; at < 0 && j < pool.size(); ++j) {
                if (!used[j]) {
                    at = static_cast<int>(j);
                }
            }
            if (at < 0) {
                return chosen;  // the pool ran out
            }
            used[at] = true;
            chosen.push_back(pool[at]);
        }
    }
    std::sort(chosen.begin(), chosen.end(), byGrade);
    return chosen;
}

}  // namespace

bool easierThan(const ContentRow& a, const ContentRow& b) {
    return a.grade < b.grade;
}

bool generateClass(const BridgeClass& cls, const ContentOptions& options, std::vector<ContentRow>& out,
                   const std::vector<ContentRow>* above) {
    const int perSlot = poolPerSlot(cls, above);
    const int candidates = candidatesPerSlot(cls, above);
    std::vector<std::vector<double>> aboveGrades;
    if (above != nullptr) {
        for (const BridgeClass& c : contentClasses()) {
            if (c.size == cls.size && !above->empty() && classOfRow(c.size, above->front().num) == &c) {
                aboveGrades = positions(c, *above);
            }
        }
    }
    std::vector<Slot> slots(cls.rows());
    std::vector<int> pending(slots.size());
    for (size_t i = 0; i < pending.size(); ++i) {
        pending[i] = static_cast<int>(i);
    }
    std::vector<Candidate> chosen;
    // Single-level slots regenerate the later of two boards that are images
    // of each other, and a chosen level the simulated player cannot finish;
    // pools just drop them. Bounded, since a small class could run out of
    // boards.
    std::set<std::pair<int, int>> dropped;
    for (int round = 0; round < 50 && !pending.empty(); ++round) {
        fill(cls, options, perSlot, candidates, slots, pending);
        for (int i : pending) {
            std::erase_if(dropped, [i](const std::pair<int, int>& d) { return d.first == i; });
        }
        pending.clear();
        std::set<std::string> seen;
        std::vector<Candidate> pool;
        for (size_t i = 0; i < slots.size(); ++i) {
            if (!slots[i].filled) {
                return false;
            }
            for (size_t j = 0; j < slots[i].pool.size(); ++j) {
                const std::pair<int, int> id(static_cast<int>(i), static_cast<int>(j));
                if (dropped.count(id) != 0) {
                    continue;
                }
                if (!seen.insert(canonicalKey(slots[i].pool[j].level)).second) {
                    if (perSlot == 1) {
                        ++slots[i].attempt;
                        pending.push_back(static_cast<int>(i));
                    }
                    continue;
                }
                pool.push_back({slots[i].pool[j].grade, id.first, id.second});
            }
        }
        if (!pending.empty()) {
            continue;
        }
        chosen = select(cls, pool, aboveGrades);
        if (static_cast<int>(chosen.size()) != cls.rows()) {
            return false;
        }
        // Both measures must finish every shipped level without a guess.
        std::vector<char> stuck(chosen.size(), 0);
        parallelFor(chosen.size(), options.jobs, [&](size_t i) {
            const Candidate& c = chosen[i];
            stuck[i] = simulatePlayer(slots[c.slot].pool[c.index].level).finished ? 0 : 1;
        });
        bool again = false;
        for (size_t i = 0; i < chosen.size(); ++i) {
            if (stuck[i] == 0) {
                continue;
            }
            again = true;
            if (perSlot == 1) {
                ++slots[chosen[i].slot].attempt;
                pending.push_back(chosen[i].slot);
            } else {
                dropped.insert({chosen[i].slot, chosen[i].index});
            }
        }
        if (again && pending.empty()) {
            pending.push_back(-1);  // only a new selection is needed
        }
        std::sort(pending.begin(), pending.end());
        pending.erase(std::unique(pending.begin(), pending.end()), pending.end());
    }
    if (!pending.empty()) {
        return false;
    }
    for (size_t i = 0; i < chosen.size(); ++i) {
        const GeneratedLevel& g = slots[chosen[i].slot].pool[chosen[i].index];
        const int block = cls.blocks[i / kBlockRows];
        out.push_back({cls.size, block * kBlockRows + static_cast<int>(i % kBlockRows) + 1, g.level, g.effort,
                       g.grade});
    }
    return true;
}

bool generateContent(const ContentOptions& options, std::vector<ContentRow>& out) {
    out.clear();
    // Per size: the bridge-free classes, then the bridge classes from the
    // most bridges down, each dealt under the one made before it.
    std::vector<const BridgeClass*> order;
    for (int size = kMinSize; size <= kMaxSize; ++size) {
        std::vector<const BridgeClass*> bridged;
        for (const BridgeClass& cls : contentClasses()) {
            if (cls.size == size && cls.maxBridges == 0) {
                order.push_back(&cls);
            } else if (cls.size == size) {
                bridged.push_back(&cls);
            }
        }
        std::sort(bridged.begin(), bridged.end(),
                  [](const BridgeClass* a, const BridgeClass* b) { return a->minBridges > b->minBridges; });
        order.insert(order.end(), bridged.begin(), bridged.end());
    }
    const BridgeClass* previous = nullptr;
    for (const BridgeClass* cls : order) {
        if (!options.sizes.empty() &&
            std::find(options.sizes.begin(), options.sizes.end(), cls->size) == options.sizes.end()) {
            continue;
        }
        if (options.progress) {
            options.progress(cls->name());
        }
        std::vector<ContentRow> above;
        if (previous != nullptr && previous->size == cls->size && previous->minBridges > cls->maxBridges &&
            cls->minBridges >= 1) {
            for (const ContentRow& r : out) {
                if (r.gtype == cls->size && classOfRow(r.gtype, r.num) == previous) {
                    above.push_back(r);
                }
            }
        }
        if (!generateClass(*cls, options, out, above.empty() ? nullptr : &above)) {
            return false;
        }
        previous = cls;
    }
    std::sort(out.begin(), out.end(), [](const ContentRow& a, const ContentRow& b) {
        return a.gtype != b.gtype ? a.gtype < b.gtype : a.num < b.num;
    });
    return true;
}

}  // namespace qz::levels
