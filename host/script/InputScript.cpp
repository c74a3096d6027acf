/*
 * Reads a script file and turns its text into a list of commands, checking each line's syntax on
 * the way. The loader reads the whole file, hands the text to the parser and prints the first
 * error with its line. The parser strips comments, splits a line into words and picks the command
 * by the first one, using small strict number readers for the arguments. A script is accepted
 * whole or not at all.
 */
#include "host/script/InputScript.h"

#include <sys/stat.h>

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

namespace qz {

namespace {

// Splits on runs of whitespace. A carriage return counts as whitespace, so files with Windows line
// endings parse the same, and a blank line gives an empty list.
std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    for (std::string w; in >> w;) {
        out.push_back(w);
    }
    return out;
}

// What std::from_chars accepts for a float (no blanks, no "+", no hex), read
// with strtof: the browser build's library has no from_chars for floats. The
// game never changes the C locale, so the decimal point is always ".".
bool parseNumber(const std::string& text, float& out) {
    // These forms are refused up front because strtof would accept them: it skips leading blanks
    // and reads "+5" and "0x10".
    if (text.empty() || text[0] == '+' || std::isspace(static_cast<unsigned char>(text[0])) ||
        text.find_first_of("xX") != std::string::npos) {
        return false;
    }
    // strtof sets errno on a range error but doesn't clear it on success, so a stale ERANGE would
    // reject a good number.
    errno = 0;
    char* end = nullptr;
    const float value = std::strtof(text.c_str(), &end);
    // The end pointer must reach the end of the text, so "12abc" fails. "inf" and "nan" are read
    // in full by strtof and are stopped by the finite check.
    if (errno == ERANGE || end != text.c_str() + text.size() || !std::isfinite(value)) {
        return false;
    }
    out = value;
    return true;
}

// The whole text must be a decimal integer that fits an int: "12x" stops early, an empty text is
// an error, and "-3" parses but fails the sign test. The output may be changed even when the
// result is false, so callers must not use it then.
bool parseCount(const std::string& text, int& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && out >= 0;
}

// Accepts 0 to 63. Whether the cell lies on the board shown is only known when the command is
// played.
bool parseCell(const std::string& text, int& out) {
    return parseCount(text, out) && out < 64;
}

}  // namespace

ScriptParse parseInputScript(const std::string& text) {
    using Kind = ScriptCommand::Kind;
    static const std::map<std::string, Kind> pointers = {
        {"down", Kind::Down},          {"move", Kind::Move},          {"up", Kind::Up},
        {"cell-down", Kind::CellDown}, {"cell-move", Kind::CellMove}, {"cell-up", Kind::CellUp},
    };
    ScriptParse result;
    std::istringstream in(text);
    std::string raw;
    for (int number = 1; std::getline(in, raw); ++number) {
        // Without a '#', find returns npos and substr keeps the whole line. Blank and comment
        // lines still advance the counter, so reported numbers match the file.
        const std::string line = raw.substr(0, raw.find('#'));
        const std::vector<std::string> w = words(line);
        if (w.empty()) {
            continue;
        }
        ScriptCommand c;
        c.line = number;
        std::string error;
        const std::string& verb = w[0];
        if (verb == "wait") {
            c.kind = Kind::Wait;
            // The word count is tested first, which keeps w[1] from being read when it doesn't
            // exist. "wait 0" is valid and lets no frame pass.
            if (w.size() != 2 || !parseCount(w[1], c.frames)) {
                error = "wait needs one number of frames, such as: wait 30";
            }
        } else if (auto p = pointers.find(verb); p != pointers.end()) {
            c.kind = p->second;
            const bool cell = verb.rfind("cell-", 0) == 0;
            if (cell) {
                int cx = 0, cy = 0;
                if (w.size() != 3 || !parseCell(w[1], cx) || !parseCell(w[2], cy)) {
                    error = verb + " needs a cell column and row from 0, such as: " + verb + " 0 3";
                }
                // Cells share the float fields with design coordinates. Whole numbers this small
                // are exact in a float, so the player's cast back to int loses nothing.
                c.x = static_cast<float>(cx);
                c.y = static_cast<float>(cy);
            } else if (w.size() != 3 || !parseNumber(w[1], c.x) || !parseNumber(w[2], c.y)) {
                error = verb + " needs design coordinates X Y, such as: " + verb + " 320 480";
            }
        } else if (verb == "key") {
            c.kind = Kind::Key;
            // A wrong word count and an unrecognised name both end as Unknown, so one test covers
            // both.
            c.key = w.size() == 2 ? keyCodeForName(w[1]) : KeyCode::Unknown;
            if (c.key == KeyCode::Unknown) {
                error =
                    "key needs one key name (back, enter, space, tab, shift-tab, left, right, up, down, h, "
                    "r, "
                    "menu), such as: key tab";
            }
        } else if (verb == "shot") {
            c.kind = Kind::Shot;
            if (w.size() != 2) {
                error = "shot needs one file name (no spaces), such as: shot board.png";
            } else {
                c.file = w[1];
            }
        } else if (verb == "state") {
            c.kind = Kind::State;
            if (w.size() != 1) {
                error = "state takes nothing after it";
            }
        } else if (verb == "targets") {
            c.kind = Kind::Targets;
            if (w.size() != 1) {
                error = "targets takes nothing after it";
            }
        } else if (verb == "progress") {
            c.kind = Kind::Progress;
            if (w.size() != 1) {
                error = "progress takes nothing after it";
            }
        } else {
            error = "unknown command '" + verb + "'";
        }
        // The first error ends parsing and drops the commands already gathered, so no caller can
        // play half a script.
        if (!error.empty()) {
            result.commands.clear();
            result.errorLine = number;
            result.error = error;
            return result;
        }
        result.commands.push_back(c);
    }
    return result;
}

bool loadInputScript(const std::string& file, std::vector<ScriptCommand>& out) {
    // A folder opens as a stream that reads nothing, which would play as an
    // empty script and succeed. A FIFO stays allowed: a script may come from
    // a pipe.
    struct stat st {};
    // If stat itself fails, the code goes on and lets opening the stream report the problem.
    if (::stat(file.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
        std::fprintf(stderr, "%s: is a directory, not a script\n", file.c_str());
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "%s: cannot read the script\n", file.c_str());
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    // Only a read error on the file counts here. An empty file sets the fail bit on the text
    // stream, which isn't tested, and loads as a script without commands.
    if (in.bad()) {
        std::fprintf(stderr, "%s: cannot read the script\n", file.c_str());
        return false;
    }
    ScriptParse parsed = parseInputScript(text.str());
    // Line numbers start at 1, so 0 is free to mean success. The output list is assigned only
    // after this test and stays untouched on failure.
    if (parsed.errorLine != 0) {
        std::fprintf(stderr, "%s:%d: %s\n", file.c_str(), parsed.errorLine, parsed.error.c_str());
        return false;
    }
    out = std::move(parsed.commands);
    return true;
}

}  // namespace qz
