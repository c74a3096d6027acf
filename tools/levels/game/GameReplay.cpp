#include "tools/levels/game/GameReplay.h"

#include "puzzle/BoardModel.h"

namespace qz::levels {
namespace {

class ClearWatch : public BoardListener {
  public:
    void gameClear() override { cleared = true; }
    bool cleared = false;
};

}  // namespace

// Plays the stored solution on the game's own board model, as a player who
// never takes a step back would: the row must clear, perfectly.
std::string gameReplayFault(const SourceRow& row) {
    BoardModel board;
    ClearWatch watch;
    board.setListener(&watch);
    board.setLevelSource([](int, int) { return std::vector<std::string>{}; });
    if (!board.loadLevelStrings(row.gtype, row.data, row.data2)) {
        return "the game's decoder refuses the row";
    }
    board.refresh();
    if (board.ball(board.startPos()).number != 1) {
        return "the stored start is not ball 1";
    }
    const int moves = static_cast<int>(board.solution().size());
    const int taken = board.playSolution(-1, false);
    if (taken < moves) {
        return "the game's rules refuse move " + std::to_string(taken + 1);
    }
    if (!watch.cleared || !board.isSolved()) {
        return "the game does not clear the board at the end of the stored solution";
    }
    if (!board.isPerfect() || board.moveCount() != board.totalPasses() - 1) {
        return "the game counts " + std::to_string(board.moveCount()) + " moves, not a perfect " +
               std::to_string(board.totalPasses() - 1);
    }
    return {};
}

}  // namespace qz::levels
