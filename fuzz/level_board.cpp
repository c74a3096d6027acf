// A level row decoded and then played: the first byte picks the board size
// (also sizes the decoder must refuse), the next two lines are the row's
// strings, and every two bytes after them are one touch, hint or refresh on
// the decoded board. The model's own invariants are checked after each step.
#include <cstddef>
#include <cstdint>

#include "fuzz/FuzzSupport.h"
#include "puzzle/BoardModel.h"

namespace {

// Refuses any call about a cell off the board: the screen indexes its
// sprites with these positions.
class CheckingListener : public BoardListener {
  public:
    explicit CheckingListener(const BoardModel& board) : board_(board) {}
    void lineMoveColor(TCELLPOS pos, Color3B) override { QZ_FUZZ_CHECK(board_.isOnBoard(pos)); }
    void lineChangeColor(TCELLPOS pos, Color3B) override { QZ_FUZZ_CHECK(board_.isOnBoard(pos)); }
    void lineShowErrorNoti(TCELLPOS pos) override { QZ_FUZZ_CHECK(board_.isOnBoard(pos)); }
    void lineChanged(TCELLPOS pos, LineChange, int) override { QZ_FUZZ_CHECK(board_.isOnBoard(pos)); }
    void ballSetOn(TCELLPOS pos) override { QZ_FUZZ_CHECK(board_.isOnBoard(pos)); }
    void ballNoti(int ball, bool) override { QZ_FUZZ_CHECK(ball >= 0 && ball <= board_.maxBall() + 1); }
    void gameClear() override { ++clears; }

    int clears = 0;

  private:
    const BoardModel& board_;
};

void checkInvariants(const BoardModel& board) {
    if (!board.isBuilt()) {
        return;
    }
    const std::vector<TCELLPOS>& path = board.path();
    for (std::size_t i = 0; i < path.size(); ++i) {
        QZ_FUZZ_CHECK(board.isOnBoard(path[i]));
        if (i > 0) {
            QZ_FUZZ_CHECK(areNeighbours(path[i - 1], path[i]));
        }
    }
    QZ_FUZZ_CHECK(board.filledCount() >= 0 && board.filledCount() <= board.cellCount() * board.cellCount());
    QZ_FUZZ_CHECK(board.bridgeMadeCount() >= 0 && board.bridgeMadeCount() <= board.bridgeCount());
    QZ_FUZZ_CHECK(static_cast<int>(path.size()) <= board.totalPasses());
    QZ_FUZZ_CHECK(board.targetBall() >= 1 && board.targetBall() <= board.maxBall() + 1);
    QZ_FUZZ_CHECK(board.moveCount() >= 0);
    QZ_FUZZ_CHECK(board.percentage() >= 0 && board.percentage() <= 100);
    QZ_FUZZ_CHECK(path.size() < 2 ? board.lastDir() == kDirNone
                                  : board.lastDir() == dirBetween(path[path.size() - 2], path.back()));
}

// Positions reach two cells past every edge of the largest board.
TCELLPOS cellOf(uint8_t b) {
    return {(b >> 4) - 2, (b & 0x0f) - 2};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    qzfuzz::Input in(data, size);
    const int n = in.byte() % 11;  // 0..10: the playable 4..8 and sizes to refuse
    const std::string row = in.until('\n');
    const std::string row2 = in.until('\n');

    BoardModel board;
    board.setLevelSource({});
    board.setRandomSource([] { return 7u; });
    CheckingListener listener(board);
    board.setListener(&listener);
    if (board.loadLevelStrings(n, row, row2)) {
        QZ_FUZZ_CHECK(board.cellCount() == n);
        QZ_FUZZ_CHECK(board.maxBall() >= 1 && board.maxBall() <= kMaxBalls);
        QZ_FUZZ_CHECK(board.isOnBoard(board.startPos()));
        board.refresh();
    }
    checkInvariants(board);

    while (!in.empty()) {
        const uint8_t op = in.byte();
        const uint8_t arg = in.byte();
        switch (op % 11) {
            case 0:
                board.onTouchBegan(cellOf(arg));
                break;
            case 1:
            case 2:
                board.onTouchMoved(cellOf(arg));
                break;
            case 3:
                board.onTouchEnded();
                break;
            case 4:
                board.touchMoveCellPos(cellOf(arg), (arg & 1) != 0, (arg & 2) != 0);
                break;
            case 5:
                board.showHint((arg & 1) != 0);
                break;
            case 6:
                board.refresh();
                break;
            case 7:
                board.playSolution(static_cast<int>(arg) - 16, false);
                break;
            case 8:
                board.undo();
                break;
            case 9:
                board.redo();
                break;
            default:
                board.onTouchCancelled();
                break;
        }
        checkInvariants(board);
        if (board.isSolved()) {
            QZ_FUZZ_CHECK(board.percentage() == 100);
        }
    }
    return 0;
}
