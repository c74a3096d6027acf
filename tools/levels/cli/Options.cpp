/*
 * Reads command lines and level rows for the sub-commands. checkArguments compares the arguments
 * with one table of known options and refuses the rest; option, flag and positional are lenient
 * and report nothing, so they count on that check having run. loadRows puts checks of the path and
 * the row count around loadRowsOf, which picks the reader by the first bytes of the file and not
 * by its extension.
 */
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "qz_config.h"
#include "tools/levels/LevelFile.h"
#include "tools/levels/cli/Commands.h"

namespace qz::levels::cli {

// The first occurrence wins: "--jobs 2 --jobs 8" gives "2". The loop stops one short of the end,
// so a name without a value after it gives the fallback.
std::string option(const Args& args, const std::string& name, const std::string& fallback) {
    for (size_t i = 0; i + 1 < args.size(); ++i) {
        if (args[i] == name) {
            return args[i + 1];
        }
    }
    return fallback;
}

// For an unsigned type from_chars takes neither a sign nor leading space, and p == end refuses
// trailing characters: "12" passes, "+12", "-1" and "12x" fail. A number too large for 64 bits
// fails through ec. After a false result out may still hold a number outside the range.
bool parseNumber(const std::string& text, uint64_t lo, uint64_t hi, uint64_t& out) {
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return !text.empty() && ec == std::errc() && p == end && out >= lo && out <= hi;
}

bool flag(const Args& args, const std::string& name) {
    return std::find(args.begin(), args.end(), name) != args.end();
}

// With "--jobs" in valued, "a --jobs 8 -- -b" gives "a" and "-b". An option left out of valued
// would have its value taken for a positional argument, so each caller must name the valued
// options of its command.
std::vector<std::string> positional(const Args& args, const std::vector<std::string>& valued) {
    std::vector<std::string> out;
    bool optionsEnded = false;
    for (size_t i = 0; i < args.size(); ++i) {
        if (optionsEnded) {
            out.push_back(args[i]);
        } else if (args[i] == "--") {
            optionsEnded = true;
        } else if (std::find(valued.begin(), valued.end(), args[i]) != valued.end()) {
            ++i;
        } else if (args[i].empty() || args[i][0] != '-') {
            out.push_back(args[i]);
        }
    }
    return out;
}

namespace {

struct CommandOptions {
    const char* command;
    std::vector<std::string> flags;
    std::vector<std::string> valued;
};

// An option that a command reads must also be listed here, or checkArguments refuses it before the
// command runs.
const std::vector<CommandOptions>& commandTable() {
    static const std::vector<CommandOptions> table = {
        {"generate", {}, {"--seed", "--jobs", "--sizes", "--out"}},
        {"build", {}, {}},
        {"verify", {"--no-proof"}, {"--jobs"}},
        {"solve", {}, {"--limit"}},
        {"stats", {}, {}},
        {"explain", {}, {}},
    };
    return table;
}

bool contains(const std::vector<std::string>& list, const std::string& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

}  // namespace

bool wantsHelp(const Args& args) {
    for (const std::string& a : args) {
        if (a == "--") {
            return false;
        }
        if (a == "-h" || a == "--help") {
            return true;
        }
    }
    return false;
}

bool checkArguments(const std::string& command, const Args& args, std::string& error) {
    const CommandOptions* known = nullptr;
    for (const CommandOptions& c : commandTable()) {
        if (command == c.command) {
            known = &c;
        }
    }
    if (known == nullptr) {
        error = "unknown command '" + command + "'";
        return false;
    }
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--") {
            return true;
        }
        if (a.empty() || a[0] != '-' || contains(known->flags, a)) {
            continue;
        }
        if (!contains(known->valued, a)) {
            error = "unknown option '" + a + "' for " + command;
            return false;
        }
        // A value may be a negative number, for the command to refuse by name.
        const bool negative = i + 1 < args.size() && args[i + 1].size() > 1 && args[i + 1][0] == '-' &&
                              std::isdigit(static_cast<unsigned char>(args[i + 1][1])) != 0;
        // After "--jobs", "-3" goes through, while "--no-proof", a lone "-" or nothing at all is
        // refused. An empty string counts as a value.
        if (i + 1 >= args.size() || (!args[i + 1].empty() && args[i + 1][0] == '-' && !negative)) {
            error = a + " needs a value";
            return false;
        }
        // Steps over the value, or "-3" would be looked up as an option in the next round.
        ++i;
    }
    return true;
}

bool loadRows(const std::string& path, std::vector<SourceRow>& rows, std::string& error) {
    std::error_code ec;
    // The error_code overloads report a file system error as false instead of throwing.
    if (!std::filesystem::is_regular_file(path, ec)) {
        error = std::filesystem::exists(path, ec) ? path + " is not a regular file" : "cannot read " + path;
        return false;
    }
    if (!loadRowsOf(path, rows, error)) {
        return false;
    }
    if (rows.empty()) {
        error = path + " holds no level rows";
        return false;
    }
    return true;
}

bool loadRowsOf(const std::string& path, std::vector<SourceRow>& rows, std::string& error) {
    // Zero-filled, so a file shorter than the header compares as different without reading unset
    // bytes.
    char magic[16] = {};
    {
        // The inner block closes this stream before a reader opens the path again.
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            error = "cannot read " + path;
            return false;
        }
        in.read(magic, sizeof magic);
    }
    if (std::memcmp(magic, "SQLite format 3", 15) == 0) {
        return readLevelFile(path, config::kAppPassphrase, rows, error);
    }
    std::string text;
    if (!readTextFile(path, text)) {
        error = "cannot read " + path;
        return false;
    }
    return parseSource(text, rows, error);
}

}  // namespace qz::levels::cli
