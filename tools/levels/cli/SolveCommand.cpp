/*
 * Works as a filter: it reads one level per line from standard input, solves it and prints one
 * result line. Blank lines and lines starting with '#' print nothing; lines that are not levels
 * are echoed as invalid and turn the exit code to 1. A level without a solution is a normal
 * result.
 */
#include <chrono>
#include <cstdio>
#include <iostream>
#include <sstream>

#include "puzzle/levels/LevelCodec.h"
#include "puzzle/levels/Solver.h"
#include "tools/levels/cli/Commands.h"

namespace qz::levels::cli {

int runSolve(const Args& args) {
    SolveLimits limits;
    uint64_t limit = 0;
    if (!parseNumber(option(args, "--limit", "2"), 1, 1000000, limit)) {
        std::fputs("solve: --limit takes a number from 1\n", stderr);
        return 2;
    }
    limits.maxSolutions = static_cast<int>(limit);
    int bad = 0;
    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream in(line);
        int gtype = 0;
        std::string data, data2;
        if (line.empty() || line[0] == '#') {
            continue;
        }
        Level level;
        // The order matters: decoding needs all three fields, and the grid check needs a decoded
        // level. Anything after the third field is ignored.
        if (!(in >> gtype >> data >> data2) || !decodeLevel(gtype, data, data2, level) ||
            !gridIsWellFormed(level)) {
            std::printf("invalid\t%s\n", line.c_str());
            ++bad;
            continue;
        }
        const auto t0 = std::chrono::steady_clock::now();
        const SolveResult r = solveLevel(level, limits);
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        std::string first;
        // Puts the first walk into a copy of the level and encodes it as a data string; without a
        // walk the last column stays empty.
        if (!r.walks.empty()) {
            Level solved = level;
            solved.start = r.walks[0].front();
            solved.moves = movesOf(r.walks[0]);
            first = encodeData(solved);
        }
        // "2+" means that the search did not complete, so there may be more than two.
        std::printf("solutions %d%s\tnodes %llu\ttime %.3f ms\t%s\n", r.solutions, r.complete ? "" : "+",
                    static_cast<unsigned long long>(r.nodes), ms, first.c_str());
    }
    if (bad > 0) {
        std::fprintf(stderr, "solve: %d line%s not a level (\"gtype data data2\")\n", bad,
                     bad == 1 ? " is" : "s are");
    }
    return bad == 0 ? 0 : 1;
}

}  // namespace qz::levels::cli
