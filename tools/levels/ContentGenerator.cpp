#include "tools/levels/ContentGenerator.h"

#include <algorithm>
#include <atomic>
#include <optional>
#include <set>
#include <thread>

#include "tools/levels/LevelGenerator.h"
#include "tools/levels/Symmetry.h"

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

// Bridges force much of a line by themselves, so a bridge block made like a
// bridge-free one plays far easier than the block before it. Classes of two
// or more bridges keep the hardest of several candidates per slot: fewer
// balls, longer stretches.
int candidatesPerSlot(const BridgeClass& cls) {
    if (cls.minBridges < 2) {
        return 1;
    }
    return cls.size == 5 ? 30 : 10;  // 5x5 boards are cheap to make, and their hard ones rare
}

struct Slot {
    int attempt = 0;
    std::optional<GeneratedLevel> level;
};

uint64_t slotSeed(uint64_t seed, const BridgeClass& cls, int slot, int attempt) {
    uint64_t s = mixSeed(seed, static_cast<uint64_t>(cls.size));
    s = mixSeed(s, static_cast<uint64_t>(cls.blocks.front()));
    s = mixSeed(s, static_cast<uint64_t>(slot));
    return mixSeed(s, static_cast<uint64_t>(attempt));
}

void fill(const BridgeClass& cls, const ContentOptions& options, std::vector<Slot>& slots,
          const std::vector<int>& pending) {
    std::atomic<size_t> nextJob{0};
    auto worker = [&] {
        for (size_t j = nextJob++; j < pending.size(); j = nextJob++) {
            Slot& slot = slots[pending[j]];
            const uint64_t seed = slotSeed(options.seed, cls, pending[j], slot.attempt);
            Rng pick(seed);
            GeneratorOptions g;
            g.size = cls.size;
            g.bridges = cls.minBridges + pick.below(cls.maxBridges - cls.minBridges + 1);
            g.proofBudget = proofBudget(cls.size);
            slot.level.reset();
            for (int c = 0; c < candidatesPerSlot(cls); ++c) {
                std::optional<GeneratedLevel> level = generateLevelWithRetries(g, pick.next());
                if (level && (!slot.level || level->grade > slot.level->grade)) {
                    slot.level = std::move(level);
                }
            }
        }
    };
    const int jobs = std::max(1, std::min<int>(options.jobs, static_cast<int>(pending.size())));
    std::vector<std::thread> threads;
    for (int t = 1; t < jobs; ++t) {
        threads.emplace_back(worker);
    }
    worker();
    for (std::thread& t : threads) {
        t.join();
    }
}

}  // namespace

bool easierThan(const ContentRow& a, const ContentRow& b) {
    if (a.grade != b.grade) {
        return a.grade < b.grade;
    }
    if (a.effort != b.effort) {
        return a.effort < b.effort;
    }
    return a.level.ballCount() > b.level.ballCount();
}

bool generateClass(const BridgeClass& cls, const ContentOptions& options, std::vector<ContentRow>& out) {
    std::vector<Slot> slots(cls.rows());
    std::vector<int> pending(slots.size());
    for (size_t i = 0; i < pending.size(); ++i) {
        pending[i] = static_cast<int>(i);
    }
    // Regenerate the later of two boards that are images of each other until
    // all are distinct; bounded, since a small class could run out of boards.
    for (int round = 0; round < 50 && !pending.empty(); ++round) {
        fill(cls, options, slots, pending);
        pending.clear();
        std::set<std::string> seen;
        for (size_t i = 0; i < slots.size(); ++i) {
            if (!slots[i].level) {
                return false;
            }
            if (!seen.insert(canonicalKey(slots[i].level->level)).second) {
                ++slots[i].attempt;
                pending.push_back(static_cast<int>(i));
            }
        }
    }
    if (!pending.empty()) {
        return false;
    }
    std::vector<ContentRow> rows;
    for (Slot& s : slots) {
        rows.push_back({cls.size, 0, s.level->level, s.level->effort, s.level->grade});
    }
    std::stable_sort(rows.begin(), rows.end(), easierThan);
    for (size_t i = 0; i < rows.size(); ++i) {
        const int block = cls.blocks[i / kBlockRows];
        rows[i].num = block * kBlockRows + static_cast<int>(i % kBlockRows) + 1;
    }
    out.insert(out.end(), rows.begin(), rows.end());
    return true;
}

bool generateContent(const ContentOptions& options, std::vector<ContentRow>& out) {
    out.clear();
    for (const BridgeClass& cls : contentClasses()) {
        if (!options.sizes.empty() &&
            std::find(options.sizes.begin(), options.sizes.end(), cls.size) == options.sizes.end()) {
            continue;
        }
        if (options.progress) {
            options.progress(cls.name());
        }
        if (!generateClass(cls, options, out)) {
            return false;
        }
    }
    std::sort(out.begin(), out.end(), [](const ContentRow& a, const ContentRow& b) {
        return a.gtype != b.gtype ? a.gtype < b.gtype : a.num < b.num;
    });
    return true;
}

}  // namespace qz::levels
