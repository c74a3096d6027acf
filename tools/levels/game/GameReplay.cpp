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
    TCELLPOS head = board.startPos();
    if (!board.onTouchBegan(head)) {
        return "the game does not start a line at the stored start";
    }
    const std::string& moves = board.solution();
    for (size_t i = 0; i < moves.size(); ++i) {
        const TCELLPOS next = stepCellPos(head, solutionCharDir(moves[i]));
        if (!board.isOnBoard(next) || !board.touchMoveCellPos(next, false, false)) {
            return "the game's rules refuse move " + std::to_string(i + 1);
        }
        head = next;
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
