/*
 * Turns the command line into a HostOptions value and supplies the matching help text. The small
 * parsers accept a text only if all of it is used up, and parseHostOptions walks the arguments
 * once, stopping at the first error. Failure is reported only through the error field, and fields
 * set before it keep their values, so callers need to look at error first.
 */
#include "engine/app/HostOptions.h"

#include <charconv>

namespace qz {

namespace {

bool parseInt(const std::string& text, int& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    // Checking ptr refuses trailing text: "12px" stops at the p. Even then out already holds 12,
    // so callers cannot rely on it being untouched after a failure. Empty text and numbers too
    // large for an int fail through ec.
    return ec == std::errc() && ptr == end;
}

bool parseSize(const std::string& text, Size& out) {
    const auto x = text.find_first_of("xX");
    int w = 0, h = 0;
    // "540x960" splits at index 3 into "540" and "960". A second x stays in the height part and
    // makes its parse fail.
    if (x == std::string::npos || !parseInt(text.substr(0, x), w) || !parseInt(text.substr(x + 1), h)) {
        return false;
    }
    // Both limits are themselves allowed. out is written only after this check, so a refused size
    // leaves the default in place.
    if (w < 16 || h < 16 || w > 16384 || h > 16384) {
        return false;
    }
    out = {static_cast<float>(w), static_cast<float>(h)};
    return true;
}

// "PACK:PAGE:LEVEL", three numbers from 0 (their ranges are the game's to
// check, since only the catalogue knows them).
bool parseLevel(const std::string& text, HostOptions& o) {
    const auto a = text.find(':');
    // A missing first colon passes npos on to b, so the single test below covers both colons.
    const auto b = a == std::string::npos ? a : text.find(':', a + 1);
    if (b == std::string::npos) {
        return false;
    }
    // For "0:2:11" a is 1 and b is 3, giving "0", "2" and "11"; a fourth part would leave a colon
    // in the last piece and fail. The numbers go straight into o, so a failure can leave some of
    // them changed, and hasLevel tells whether they count.
    return parseInt(text.substr(0, a), o.levelPack) && parseInt(text.substr(a + 1, b - a - 1), o.levelPage) &&
           parseInt(text.substr(b + 1), o.levelNumber) && o.levelPack >= 0 && o.levelPage >= 0 &&
           o.levelNumber >= 0;
}

bool parseSeed(const std::string& text, std::uint32_t& out) {
    const char* end = text.data() + text.size();
    // For an unsigned type from_chars takes no minus sign, so "-1" is refused, as is 4294967296,
    // one past the range.
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return !text.empty() && ec == std::errc() && ptr == end;
}

}  // namespace

HostOptions parseHostOptions(const std::vector<std::string>& args) {
    HostOptions o;
    for (std::size_t i = 0; i < args.size() && o.error.empty(); ++i) {
        const std::string& a = args[i];
        // Tested before each ++i below, so an option at the end of the line never reads past args.
        // The next argument is taken as the value even if it looks like an option: "--screenshot
        // --headless" names a file "--headless".
        const bool hasValue = i + 1 < args.size();
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--frames") {
            // Zero is refused because it is the field's mark for a run without a frame limit.
            if (!hasValue || !parseInt(args[++i], o.frames) || o.frames < 1) {
                o.error = "--frames needs a positive number";
            }
        } else if (a == "--screenshot") {
            if (!hasValue || args[i + 1].empty()) {
                o.error = "--screenshot needs a file name";
            } else {
                o.screenshot = args[++i];
            }
        } else if (a == "--data-dir") {
            if (!hasValue || args[i + 1].empty()) {
                o.error = "--data-dir needs a directory";
            } else {
                o.dataDir = args[++i];
            }
        } else if (a == "--legacy-dir") {
            if (!hasValue || args[i + 1].empty()) {
                o.error = "--legacy-dir needs a directory";
            } else {
                o.legacyDir = args[++i];
            }
        } else if (a == "--window") {
            if (!hasValue || !parseSize(args[++i], o.window)) {
                o.error = "--window needs a size such as 540x960";
            }
            // The loop runs only while error is empty, so an empty error here means that this very
            // option parsed. The level and seed flags rely on the same rule.
            o.windowGiven = o.error.empty();
        } else if (a == "--level") {
            if (!hasValue || !parseLevel(args[++i], o)) {
                o.error = "--level needs PACK:PAGE:LEVEL, such as 0:0:0";
            }
            o.hasLevel = o.error.empty();
        } else if (a == "--time-attack") {
            if (!hasValue || !parseInt(args[++i], o.timeAttack) || o.timeAttack < 0) {
                o.error = "--time-attack needs an index from 0, such as 0 for 4x4";
                // The parser may have stored a negative or partly read number, so the "not given"
                // value is put back.
                o.timeAttack = -1;
            }
        } else if (a == "--seed") {
            if (!hasValue || !parseSeed(args[++i], o.seed)) {
                o.error = "--seed needs a number from 0 to 4294967295";
            }
            o.hasSeed = o.error.empty();
        } else if (a == "--date") {
            const std::optional<Day> day = hasValue ? parseDay(args[++i]) : std::nullopt;
            if (!day) {
                o.error = "--date needs a date such as 2027-01-04";
            } else {
                o.date = *day;
                o.hasDate = true;
            }
        } else if (a == "--still-background") {
            o.stillBackground = true;
        } else if (a == "--script") {
            if (!hasValue || args[i + 1].empty()) {
                o.error = "--script needs a file name";
            } else {
                o.script = args[++i];
            }
        } else {
            o.error = "unknown option " + a;
        }
    }
    // Done after the loop so that the order of the options does not matter: an explicit --frames
    // 10 stands whether it comes before or after --screenshot.
    if (o.error.empty() && !o.screenshot.empty() && o.frames == 0) {
        o.frames = 1;  // a screenshot of a run without end would never come
    }
    return o;
}

// This list is written by hand, apart from the branches above, so an option added or changed there
// needs its line here too.
std::string hostOptionsHelp(const std::string& program) {
    return "Usage: " + program +
           " [options]\n"
           "  --headless         draw into memory with the software renderer; no window, no audio device\n"
           "  --frames N         run N frames at a fixed 1/60 s, then quit\n"
           "  --screenshot FILE  write the last frame's design area (no bars) as a PNG file\n"
           "                     (implies --frames 1 unless given)\n"
           "  --data-dir DIR     keep the player's data in DIR instead of the per-user data directory\n"
           "  --legacy-dir DIR   carry an earlier version's settings and progress over from DIR on the\n"
           "                     first start (its files are only read)\n"
           "  --window WxH       window (frame) size in pixels; without it the window opens at the\n"
           "                     size it last had, or as large as the screen allows (headless: 540x960)\n"
           "  --level P:G:L      open the game on level L of page G of pack P (regular play, from 0)\n"
           "  --time-attack I    open the game on a time-attack run of index I (0 is 4x4, 4 is 8x8)\n"
           "  --script FILE      run an input script against the game (see the README)\n"
           "  --seed N           seed the game's random choices (time-attack boards) with N, so that\n"
           "                     a script meets the same boards every run\n"
           "  --date YYYY-MM-DD  take that date as today for the daily puzzle\n"
           "  --still-background the background does not drift (as with reduced motion)\n"
           "  --help             show this list\n"
           "Keys: F11 toggles full screen; Escape or Backspace is the back key.\n";
}

}  // namespace qz
