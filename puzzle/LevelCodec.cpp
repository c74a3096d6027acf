#include "puzzle/LevelCodec.h"

namespace {

constexpr std::size_t kDataHeaderLength = 6;

// Two decimal digits at s[at], s[at + 1]; -1 when either is not a digit. The
// caller has checked that both characters exist.
int twoDigits(const std::string& s, std::size_t at) {
    const char hi = s[at];
    const char lo = s[at + 1];
    if (hi < '0' || hi > '9' || lo < '0' || lo > '9') {
        return -1;
    }
    return (hi - '0') * 10 + (lo - '0');
}

}  // namespace

bool decodeLevel(int n, const std::string& data, const std::string& data2, LevelContent& out) {
    if (n < kMinBoardSize || n > kMaxBoardSize) {
        return false;
    }
    const std::size_t fields = static_cast<std::size_t>(n) * static_cast<std::size_t>(n);
    if (data.size() < kDataHeaderLength || data2.size() < 2 * fields) {
        return false;
    }

    out = LevelContent{};
    out.size = n;
    const int sx = twoDigits(data, 2);
    const int sy = twoDigits(data, 4);
    if (sx < 0 || sy < 0 || sx >= n || sy >= n) {
        return false;
    }
    out.startPos = {sx, sy};
    out.solution = data.substr(kDataHeaderLength);

    bool seen[kMaxBalls + 1] = {};
    for (int x = 0; x < n; ++x) {
        for (int y = 0; y < n; ++y) {
            const std::size_t field = static_cast<std::size_t>(x * n + y);
            const int v = twoDigits(data2, 2 * field);
            out.ball[x][y] = -1;
            if (v < 0) {
                return false;
            }
            if (v == kBridgeField) {
                out.bridge[x][y] = true;
                out.bridgeCount += 1;
            } else if (v >= 1) {
                // A number given twice would leave two cells claiming one
                // ballPos entry; two cells of ball 1 would give two starts.
                if (v > kMaxBalls || seen[v]) {
                    return false;
                }
                seen[v] = true;
                out.ballPos[v] = {x, y};
                out.ball[x][y] = v;
                if (v > out.maxBall) {
                    out.maxBall = v;
                }
            }
        }
    }
    // Hints draw the stored solution from the start and the player's line
    // begins on ball 1; a row where the two differ would let a hinted line
    // and a touch on ball 1 build a line that is not one connected path.
    return out.ball[sx][sy] == 1;
}
