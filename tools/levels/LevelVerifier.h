#pragma once
// Checks a set of level rows against everything the game and the content
// promise: every catalogue row present once, well-formed strings, the stored
// solution a legal line, exactly one solution, solved by the grader without a
// guess by both the grader and the simulated player, bridges as the block's
// pack promises, the curve (ContentCurve.h: the grade never falls within a
// page, packs climb, harder packs are no easier, few ties, the two measures
// agree), and no board repeated under rotation or reflection.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tools/levels/ContentCurve.h"
#include "tools/levels/LevelSource.h"

namespace qz::levels {

struct VerifyOptions {
    // Prove uniqueness with the solver and grade with the grader. Without it
    // the checks that need them (uniqueness, grading, order) are skipped.
    bool prove = true;
    // Threads for the proofs and both measures.
    int jobs = 1;
    // Report catalogue rows that are absent (off when checking a part).
    bool requireAll = true;
    // An extra check of each row by other code (the game's own decoder and
    // rules); returns what is wrong, or empty.
    std::function<std::string(const SourceRow&)> extraCheck;
};

struct RowFault {
    int gtype = 0;
    int num = 0;
    std::string message;
};

struct VerifyReport {
    std::vector<RowFault> faults;
    int rows = 0;
    uint64_t totalEffort = 0;
    double proofSeconds = 0;
    double gradeSeconds = 0;
    double playerSeconds = 0;
    CurveReport curve;  // with prove
    bool ok() const { return faults.empty(); }
};

VerifyReport verifyRows(const std::vector<SourceRow>& rows, const VerifyOptions& options);

}  // namespace qz::levels
