#include "puzzle/LevelCodec.h"

#include "puzzle/levels/LevelCodec.h"

bool decodeLevel(int n, const std::string& data, const std::string& data2, LevelContent& out) {
    // The fields are read by the level core's codec, the one the level tool
    // writes the rows with; what is checked here on top is what the board
    // model needs to play a row.
    qz::levels::Level level;
    if (!qz::levels::decodeLevel(n, data, data2, level)) {
        return false;
    }

    out = LevelContent{};
    out.size = n;
    out.startPos = {level.start.x, level.start.y};
    out.solution = level.moves;

    bool seen[kMaxBalls + 1] = {};
    for (int x = 0; x < n; ++x) {
        for (int y = 0; y < n; ++y) {
            const int v = level.at(x, y);
            out.ball[x][y] = -1;
            if (v == qz::levels::kBridge) {
                out.bridge[x][y] = true;
                out.bridgeCount += 1;
            } else if (v != qz::levels::kEmpty) {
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
    return out.ball[level.start.x][level.start.y] == 1;
}
