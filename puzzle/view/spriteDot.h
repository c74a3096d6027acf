// The numbered ball of one cell. It shows the cell's BallRecord, which the
// board model owns; the ball is hidden on a cell without one.
#pragma once

#include "engine/nodes/Sprite.h"
#include "engine/text/Label.h"
#include "puzzle/BallRecord.h"
#include "puzzle/CellPos.h"

class spriteDot : public qz::Sprite {
  public:
    static spriteDot* getWithCPos(TCELLPOS pos);
    bool initWithCPos(TCELLPOS pos);

    // The record shown; it must outlive the sprite's use of it. Null shows no
    // ball.
    void bindRecord(const BallRecord* record) { record_ = record; }
    const BallRecord& record() const;
    TCELLPOS getCPos() const { return pos_; }

    // Redraws the ball from the record: picture "ball_<colour index>" and
    // the number for a ball, hidden otherwise.
    void showNumber();
    // For balls outside a board (menus, popups): the sprite keeps its own
    // record, coloured with the game manager's colour step, and shows it.
    void setNumber(int n);
    // The line has reached the ball. Nothing reads it but the board.
    void setOn(bool on) { on_ = on; }
    bool isOn() const { return on_; }
    // The "find me" pulse of the ball the line must reach next.
    void enableNoti(bool on);

    qz::Sprite* getBall() const { return ball_; }
    qz::Label* getNumberLabel() const { return numberLabel_; }

  private:
    TCELLPOS pos_;
    const BallRecord* record_ = nullptr;
    BallRecord ownRecord_;
    bool on_ = false;
    qz::Sprite* ball_ = nullptr;
    qz::Label* numberLabel_ = nullptr;
};
