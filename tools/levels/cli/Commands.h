#pragma once
// The sub-commands of qz-levels. Each takes the arguments after its name and
// returns the process exit code.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/levels/LevelSource.h"

namespace qz::levels::cli {

using Args = std::vector<std::string>;

int runGenerate(const Args& args);
int runBuild(const Args& args);
int runVerify(const Args& args);
int runSolve(const Args& args);
int runStats(const Args& args);
int runExplain(const Args& args);

// Rows of a level source (.tsv) or of a level file (SQLite), the latter
// decrypted with the build's passphrase. False, with the reason, for a path
// that is not a regular file and for a file without rows.
bool loadRows(const std::string& path, std::vector<SourceRow>& rows, std::string& error);
// The same without the checks of the path and of the row count.
bool loadRowsOf(const std::string& path, std::vector<SourceRow>& rows, std::string& error);

// Value of "--name value" in args, or `fallback`.
std::string option(const Args& args, const std::string& name, const std::string& fallback);
bool flag(const Args& args, const std::string& name);
// A whole decimal number within [lo, hi]; false for anything else.
bool parseNumber(const std::string& text, uint64_t lo, uint64_t hi, uint64_t& out);
// Checks a command's arguments against the options it knows: every argument
// that starts with '-' (before a lone "--") must be one of its flags, or one
// of its valued options followed by a value that does not start with '-'.
// False, with the reason, for anything else.
bool checkArguments(const std::string& command, const Args& args, std::string& error);
// Whether the arguments ask for help ("-h" or "--help" before any "--").
bool wantsHelp(const Args& args);
// Arguments that are neither options nor the values of `valued` options;
// everything after a lone "--" is positional.
std::vector<std::string> positional(const Args& args, const std::vector<std::string>& valued);

}  // namespace qz::levels::cli
