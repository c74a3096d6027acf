/*
 * Runs the verifier over one file and prints each fault on its own line, then a summary and the
 * agreement per size. The exit code is 0 without faults, 1 for faults or rows that cannot be
 * loaded, and 2 for bad arguments.
 */
#include <chrono>
#include <cstdio>

#include "tools/levels/LevelVerifier.h"
#include "tools/levels/cli/Commands.h"
#include "tools/levels/game/GameReplay.h"

namespace qz::levels::cli {

int runVerify(const Args& args) {
    // "--jobs" is named so that its number is not counted as a second path.
    const std::vector<std::string> paths = positional(args, {"--jobs"});
    if (paths.size() != 1) {
        std::fputs("usage: qz-levels verify FILE [--no-proof] [--jobs N]\n", stderr);
        return 2;
    }
    const auto t0 = std::chrono::steady_clock::now();
    std::vector<SourceRow> rows;
    std::string error;
    if (!loadRows(paths[0], rows, error)) {
        std::fprintf(stderr, "verify: %s\n", error.c_str());
        return 1;
    }
    VerifyOptions options;
    options.prove = !flag(args, "--no-proof");
    uint64_t jobs = 0;
    if (!parseNumber(option(args, "--jobs", "4"), 1, 64, jobs)) {
        std::fputs("verify: --jobs takes a number from 1 to 64\n", stderr);
        return 2;
    }
    options.jobs = static_cast<int>(jobs);
    // This replay also runs with --no-proof. requireAll keeps its default, so absent rows count as
    // faults.
    options.extraCheck = gameReplayFault;
    const VerifyReport report = verifyRows(rows, options);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    for (const RowFault& f : report.faults) {
        std::printf("FAIL gtype %d num %d: %s\n", f.gtype, f.num, f.message.c_str());
    }
    std::printf("%s: %d rows, %zu faults; %s; %s; %.2f s", paths[0].c_str(), report.rows,
                report.faults.size(), "decoded and replayed by the game's board model",
                options.prove ? "uniqueness and grading proved" : "uniqueness not re-proved", seconds);
    if (options.prove) {
        // These times are summed over the rows of all threads, so with several jobs they can
        // exceed the elapsed time printed before them.
        std::printf(" (proofs %.3f s, %llu nodes; grading %.3f s; simulated player %.3f s)",
                    report.proofSeconds, static_cast<unsigned long long>(report.totalEffort),
                    report.gradeSeconds, report.playerSeconds);
    }
    std::printf("\n");
    // Without the proofs the curve stays empty and nothing is printed here.
    for (const SizeCurve& c : report.curve.sizes) {
        std::printf("  %dx%d: grade vs simulated player %.2f (at least %.2f); %d of %d adjacent levels tie\n",
                    c.size, c.size, c.agreement, kMinAgreement, c.ties, c.pairs);
    }
    return report.ok() ? 0 : 1;
}

}  // namespace qz::levels::cli
