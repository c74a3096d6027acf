// qz-levels: generates, builds, verifies and solves the game's levels.
#include <cstdio>
#include <string>

#include "tools/levels/cli/Commands.h"

namespace {

// The caller picks the stream: standard output when help was asked for, standard error when the
// call was wrong.
void usage(std::FILE* to) {
    std::fputs(
        "usage: qz-levels <command> [options]\n"
        "  generate [--seed N] [--jobs N] [--sizes 4,5,...] [--out FILE]\n"
        "                          generate the level source (stdout without --out)\n"
        "  build SOURCE FILE       encrypt the level source into the level file\n"
        "  verify FILE [--no-proof] [--jobs N]\n"
        "                          check every rule of the content; non-zero exit on a fault\n"
        "  solve [--limit N]       solve 'gtype data data2' lines from standard input\n"
        "  stats FILE              per page: grade, ties, simulated player; per size: their agreement\n"
        "  explain FILE GTYPE NUM  one level's deductions in order, as a person reads them\n"
        "  -h, --help              this text (after a command too)\n"
        "A lone -- ends the options: what follows is read as files even if it starts with -.\n",
        to);
}

}  // namespace

int main(int argc, char** argv) {
    using namespace qz::levels::cli;
    if (argc < 2) {
        usage(stderr);
        return 2;
    }
    const std::string command = argv[1];
    // At least two arguments are certain here, so the range is valid; it is empty when only the
    // command was given.
    const Args args(argv + 2, argv + argc);
    // Help comes before any check, so "verify --bogus --help" prints this text and exits with 0.
    if (command == "-h" || command == "--help" || wantsHelp(args)) {
        usage(stdout);
        return 0;
    }
    std::string error;
    // Has to run before the commands, because positional drops options it does not know and a
    // mistyped one would go unnoticed.
    if (!checkArguments(command, args, error)) {
        std::fprintf(stderr, "qz-levels: %s (try 'qz-levels --help')\n", error.c_str());
        return 2;
    }
    if (command == "generate") {
        return runGenerate(args);
    }
    if (command == "build") {
        return runBuild(args);
    }
    if (command == "verify") {
        return runVerify(args);
    }
    if (command == "solve") {
        return runSolve(args);
    }
    if (command == "stats") {
        return runStats(args);
    }
    if (command == "explain") {
        return runExplain(args);
    }
    // Reached only by a command that checkArguments knows but that has no branch above; a new
    // command needs both.
    usage(stderr);
    return 2;
}
