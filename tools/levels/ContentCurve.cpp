/*
 * Checks measured level grades against the order in which the catalogue plays them, and returns
 * figures per board size with a list of faults in words. checkCurve first walks the rows size by
 * size for ties, falls and agreement with the simulated player, then compares page means within
 * each pack and between paired packs. The pack passes come last because they look up the size
 * entries the first pass made and add to them. Nothing is kept between calls; the input is only
 * read.
 */
#include "tools/levels/ContentCurve.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <numeric>

#include "game/catalog/GameInfo.h"
#include "puzzle/levels/Level.h"
#include "tools/levels/ContentPlan.h"

namespace qz::levels {
namespace {

// Pairs of packs where the second must be no easier than the first, page for
// page at each board size: more bridges, or the second edition of a pack.
constexpr std::pair<const char*, const char*> kHarderPacks[] = {
    {"Regular1", "Regular2"},           {"5x5 Mania", "5x5 Mania2"},       {"6x6 Mania", "6x6 Mania2"},
    {"8x8 Mania", "8x8 Mania2"},        {"Double Cross", "Triple Cross"},  {"Triple Cross", "Crazy Cross"},
    {"Double Cross2", "Triple Cross2"}, {"Triple Cross2", "Crazy Cross2"}, {"Double Cross", "Double Cross2"},
    {"Triple Cross", "Triple Cross2"},  {"Crazy Cross", "Crazy Cross2"},
};

// Exact, case-sensitive match; -1 means no such pack and must be tested before it is used as an
// index.
int packNamed(const char* name) {
    for (int p = 0; p < kPackCount; ++p) {
        if (std::strcmp(gGameInfo[p].name, name) == 0) {
            return p;
        }
    }
    return -1;
}

// Sorts indices rather than values, so each rank can be written back at its value's original
// position. Ranks count from 0, which is harmless because the correlation subtracts the mean.
std::vector<double> ranks(const std::vector<double>& v) {
    std::vector<size_t> idx(v.size());
    std::iota(idx.begin(), idx.end(), 0);
    std::sort(idx.begin(), idx.end(), [&](size_t a, size_t b) { return v[a] < v[b]; });
    std::vector<double> r(v.size());
    for (size_t i = 0; i < idx.size();) {
        size_t j = i;
        while (j + 1 < idx.size() && v[idx[j + 1]] == v[idx[i]]) {
            ++j;
        }
        // Positions i to j hold equal values and share their middle rank. For {5, 3, 5} the 3 gets
        // 0 and the two 5s at positions 1 and 2 get 1.5, giving {1.5, 0, 1.5}.
        for (size_t k = i; k <= j; ++k) {
            r[idx[k]] = (static_cast<double>(i) + static_cast<double>(j)) / 2;
        }
        i = j + 1;
    }
    return r;
}

std::string number(double v, int decimals = 1) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return buf;
}

// Takes a page index from 0 but prints it from 1. The pack must be a valid index.
std::string pageName(int pack, int page) {
    return std::string("\"") + gGameInfo[pack].name + "\" page " + std::to_string(page + 1) + " (" +
           gLevelInfo[gGameInfo[pack].levelInfoRow][page].title + ")";
}

// The tolerance scales with the grade and is at least 1e-9: around a grade of 2000 it is 0.000002.
bool sameGrade(double a, double b) {
    return std::fabs(a - b) <= 1e-9 * std::max(1.0, std::fabs(a));
}

}  // namespace

// Computes the ordinary linear correlation on the ranks instead of the values, so only order
// matters, not scale.
double rankCorrelation(const std::vector<double>& a, const std::vector<double>& b) {
    if (a.size() != b.size() || a.size() < 2) {
        return 0;
    }
    const std::vector<double> ra = ranks(a), rb = ranks(b);
    const double n = static_cast<double>(a.size());
    const double ma = std::accumulate(ra.begin(), ra.end(), 0.0) / n;
    const double mb = std::accumulate(rb.begin(), rb.end(), 0.0) / n;
    double sab = 0, saa = 0, sbb = 0;
    for (size_t i = 0; i < ra.size(); ++i) {
        sab += (ra[i] - ma) * (rb[i] - mb);
        saa += (ra[i] - ma) * (ra[i] - ma);
        sbb += (rb[i] - mb) * (rb[i] - mb);
    }
    // When one side is constant all its ranks equal the mean, its sum of squares is exactly 0, and
    // the division would be 0 / 0.
    return saa == 0 || sbb == 0 ? 0 : sab / std::sqrt(saa * sbb);
}

// Block 2 covers rows 61 to 90. Each row found adds a thirtieth of its grade, so with rows absent
// the mean comes out as a partial sum; test complete before comparing it.
PageMean pageMean(const Measured& rows, int size, int block) {
    PageMean m{size, block, 0, true};
    for (int i = 1; i <= kBlockRows; ++i) {
        auto it = rows.find({size, block * kBlockRows + i});
        if (it == rows.end()) {
            m.complete = false;
            continue;
        }
        m.mean += it->second.grade / kBlockRows;
    }
    return m;
}

CurveReport checkCurve(const Measured& rows) {
    CurveReport report;
    // A num of 0 marks a fault that belongs to a whole size rather than to one row.
    auto fault = [&](int gtype, int num, std::string message) {
        report.faults.push_back({gtype, num, std::move(message)});
    };
    for (int size = kMinSize; size <= kMaxSize; ++size) {
        SizeCurve s;
        s.size = size;
        std::vector<double> grade, player;
        // Both vectors grow together, so the same index means the same level in each, as the
        // correlation needs.
        for (const auto& [key, row] : rows) {
            if (key.first == size) {
                grade.push_back(row.grade);
                player.push_back(row.player);
            }
        }
        if (grade.empty()) {
            continue;
        }
        s.levels = static_cast<int>(grade.size());
        s.agreement = rankCorrelation(grade, player);
        // Within a page the grade never falls, and seldom ties.
        int fullPages = 0;
        for (int block = 0; block * kBlockRows < rowsForSize(size); ++block) {
            std::vector<double> order, effort;
            for (int i = 1; i <= kBlockRows; ++i) {
                if (auto it = rows.find({size, block * kBlockRows + i}); it != rows.end()) {
                    order.push_back(i);
                    effort.push_back(it->second.player);
                }
            }
            // Partly measured pages stay out of this average. playerOrder holds a sum here and
            // becomes a mean after the block loop.
            if (order.size() == static_cast<size_t>(kBlockRows)) {
                s.playerOrder += rankCorrelation(order, effort);
                ++fullPages;
            }
            // Starting at 2 keeps pairs inside one page: row 31 is never compared with row 30. A
            // full page gives 29 pairs.
            for (int i = 2; i <= kBlockRows; ++i) {
                const int num = block * kBlockRows + i;
                auto prev = rows.find({size, num - 1});
                auto cur = rows.find({size, num});
                if (prev == rows.end() || cur == rows.end()) {
                    continue;
                }
                ++s.pairs;
                s.playerFalls += cur->second.player < prev->second.player ? 1 : 0;
                // Tested before the fall, so a drop within rounding error counts as a tie and
                // raises no fault of its own.
                if (sameGrade(cur->second.grade, prev->second.grade)) {
                    ++s.ties;
                } else if (cur->second.grade < prev->second.grade) {
                    ++s.falls;
                    fault(size, num,
                          "easier than the level before it (grade " + number(cur->second.grade) + " < " +
                              number(prev->second.grade) + ")");
                }
            }
        }
        s.playerOrder = fullPages > 0 ? s.playerOrder / fullPages : 0;
        // With 87 pairs the limit is 4.35, so 4 ties pass and 5 are reported.
        if (s.pairs > 0 && s.ties > kMaxTies * s.pairs) {
            fault(size, 0,
                  std::to_string(s.ties) + " of " + std::to_string(s.pairs) +
                      " adjacent levels tie on the grade, more than " + number(kMaxTies * 100) + " %");
        }
        // With fewer than 30 levels the correlation is still recorded but not judged.
        if (s.levels >= 30 && s.agreement < kMinAgreement) {
            fault(size, 0,
                  "the grade and the simulated player agree by " + number(s.agreement, 2) + ", less than " +
                      number(kMinAgreement, 2));
        }
        report.sizes.push_back(s);
    }
    // The pointer leads into report.sizes, so nothing may be appended there while one is in use.
    // Null means the size had no rows.
    auto sizeCurve = [&](int size) -> SizeCurve* {
        for (SizeCurve& s : report.sizes) {
            if (s.size == size) {
                return &s;
            }
        }
        return nullptr;
    };
    // Every pack climbs page by page.
    for (int pack = 0; pack < kPackCount; ++pack) {
        const GameInfoEntry& info = gGameInfo[pack];
        for (int page = 1; page < info.pageCount; ++page) {
            const PageMean a = pageMean(rows, getPageBoardSize(pack, page - 1), info.pageBlock[page - 1]);
            const PageMean b = pageMean(rows, getPageBoardSize(pack, page), info.pageBlock[page]);
            // Neighbouring pages may differ in board size; the fault is filed under the later
            // page's size, at its first row.
            if (a.complete && b.complete && b.mean < a.mean) {
                fault(b.size, info.pageBlock[page] * kBlockRows + 1,
                      pageName(pack, page) + " is easier on average than the page before it (" +
                          number(b.mean) + " < " + number(a.mean) + ")");
                if (SizeCurve* s = sizeCurve(b.size)) {
                    ++s->pagesFalling;
                }
            }
        }
    }
    // A harder pack is no easier, page for page at each size.
    for (const auto& [easierName, harderName] : kHarderPacks) {
        const int easier = packNamed(easierName), harder = packNamed(harderName);
        // A renamed pack shows up as a fault instead of silently dropping its comparison. If both
        // names are missing, only the easier one is reported.
        if (easier < 0 || harder < 0) {
            fault(0, 0, std::string("no pack named \"") + (easier < 0 ? easierName : harderName) + "\"");
            continue;
        }
        for (int size = kMinSize; size <= kMaxSize; ++size) {
            // Page indices of this size in play order. If the easier pack has them at 0 and 2 and
            // the harder at 0, 1 and 3, then 0 meets 0, 2 meets 1, and page 3 has no partner.
            std::vector<int> a, b;
            for (int g = 0; g < gGameInfo[easier].pageCount; ++g) {
                if (getPageBoardSize(easier, g) == size) {
                    a.push_back(g);
                }
            }
            for (int g = 0; g < gGameInfo[harder].pageCount; ++g) {
                if (getPageBoardSize(harder, g) == size) {
                    b.push_back(g);
                }
            }
            for (size_t k = 0; k < a.size() && k < b.size(); ++k) {
                const PageMean ma = pageMean(rows, size, gGameInfo[easier].pageBlock[a[k]]);
                const PageMean mb = pageMean(rows, size, gGameInfo[harder].pageBlock[b[k]]);
                if (ma.complete && mb.complete && mb.mean < ma.mean) {
                    fault(size, mb.block * kBlockRows + 1,
                          pageName(harder, b[k]) + " is easier on average than " + pageName(easier, a[k]) +
                              " (" + number(mb.mean) + " < " + number(ma.mean) + ")");
                }
            }
        }
    }
    return report;
}

}  // namespace qz::levels
