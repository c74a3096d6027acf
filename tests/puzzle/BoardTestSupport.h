// A listener that records what the rules showed, and helpers that play moves
// as the player's touches.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "puzzle/BoardListener.h"
#include "puzzle/BoardModel.h"

struct RecordingListener : BoardListener {
    struct Effect {
        int id;
        float delay;
        EffectPlay how;
    };
    struct LineEvent {
        TCELLPOS pos;
        LineChange change;
        int dir;
    };
    std::vector<Effect> effects;
    std::vector<int> connectNotes;
    std::vector<TCELLPOS> errorCells;
    std::vector<std::pair<TCELLPOS, Color3B>> moveColors;
    std::vector<std::pair<TCELLPOS, Color3B>> changeColors;
    std::vector<std::pair<int, bool>> ballNotis;
    std::vector<LineEvent> lineEvents;
    // One word per call, in order, for the calls whose order matters.
    std::vector<std::string> calls;
    int clears = 0;

    void contentChanged() override { calls.push_back("content"); }
    void playEffect(int id, float delay, EffectPlay how) override { effects.push_back({id, delay, how}); }
    void lineChanged(TCELLPOS pos, LineChange change, int dir) override {
        lineEvents.push_back({pos, change, dir});
        calls.push_back("line");
    }
    void showTouchSprite() override { calls.push_back("head"); }
    void playConnectWithPitch(int k) override { connectNotes.push_back(k); }
    void lineShowErrorNoti(TCELLPOS pos) override { errorCells.push_back(pos); }
    void lineMoveColor(TCELLPOS pos, Color3B c) override { moveColors.push_back({pos, c}); }
    void lineChangeColor(TCELLPOS pos, Color3B c) override { changeColors.push_back({pos, c}); }
    void ballNoti(int ball, bool on) override {
        ballNotis.push_back({ball, on});
        calls.push_back("noti");
    }
    void gameClear() override {
        ++clears;
        calls.push_back("clear");
    }

    int countEffect(int id) const {
        int n = 0;
        for (const Effect& e : effects) {
            n += e.id == id ? 1 : 0;
        }
        return n;
    }
    void clear() { *this = RecordingListener{}; }
};

// Plays `moves` (solution characters) from the head as one drag, one cell an
// event, and lifts the finger. Returns how many moves the rules took.
inline int dragMoves(BoardModel& board, const std::string& moves) {
    int taken = 0;
    for (char c : moves) {
        if (board.path().empty()) {
            break;
        }
        const TCELLPOS before = board.path().back();
        const std::size_t length = board.path().size();
        board.onTouchMoved(stepCellPos(before, solutionCharDir(c)));
        if (board.path().size() != length) {
            ++taken;
        }
    }
    return taken;
}

// Touches `start`, drags the moves and lifts the finger.
inline int playTouches(BoardModel& board, TCELLPOS start, const std::string& moves) {
    board.onTouchBegan(start);
    const int taken = dragMoves(board, moves);
    board.onTouchEnded();
    return taken;
}

// The whole stored solution, played as the player would from ball 1.
inline int touchSolution(BoardModel& board) {
    return playTouches(board, board.startPos(), board.solution());
}
