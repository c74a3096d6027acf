#pragma once
// The difficulty curve of the content as a player meets it: the grade along
// every page and pack of the catalogue, and how well the grade agrees with the
// second measure (the simulated player). `verify` and `stats` both read it.
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace qz::levels {

// At least this rank correlation between the grade and the simulated player
// over all levels of a size, or the grade does not measure a person.
inline constexpr double kMinAgreement = 0.7;
// At most this share of adjacent levels of a page may tie on the grade.
inline constexpr double kMaxTies = 0.05;

struct MeasuredRow {
    double grade = 0;
    double player = 0;  // cells the simulated player examined
};

// Keyed by (gtype, num).
using Measured = std::map<std::pair<int, int>, MeasuredRow>;

struct SizeCurve {
    int size = 0;
    int levels = 0;
    double agreement = 0;  // rank correlation of grade and player
    int pairs = 0;         // adjacent pairs within pages
    int ties = 0;          // of which tie on the grade
    int falls = 0;         // of which the later is easier
    int pagesFalling = 0;  // pages easier on average than the page before them in a pack
    // By the simulated player, as an outside look at the order: adjacent
    // pairs within pages where the later is easier, and the mean over pages
    // of the rank correlation of play order and the player's effort.
    int playerFalls = 0;
    double playerOrder = 0;
};

struct CurveFault {
    int gtype = 0;
    int num = 0;
    std::string message;
};

struct PageMean {
    int size = 0;
    int block = 0;
    double mean = 0;
    bool complete = false;  // every level of the page measured
};

struct CurveReport {
    std::vector<SizeCurve> sizes;
    std::vector<CurveFault> faults;
};

// Spearman's rank correlation, ties given their mean rank; 0 when either
// side is constant or there are fewer than two values.
double rankCorrelation(const std::vector<double>& a, const std::vector<double>& b);

// Mean grade of a page (board size and block of 30 rows).
PageMean pageMean(const Measured& rows, int size, int block);

// Checks the curve: the grade never falls within a page, every pack's pages
// climb, a pack with more bridges (and a second edition) is no easier than
// the one it follows page for page, the grade ties on at most kMaxTies of
// adjacent pairs, and the two measures agree by kMinAgreement on every size.
// Checks that need rows absent from `rows` are skipped.
CurveReport checkCurve(const Measured& rows);

}  // namespace qz::levels
