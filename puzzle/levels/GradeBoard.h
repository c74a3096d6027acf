#pragma once
// What a person keeps in mind while solving a level on paper: for every link
// between two ordinary cells (neighbours, or the two ends of a bridge pass)
// whether the line uses it, and for every cell the stretches it may still lie
// on. Stretch s is the part of the line from ball s to ball s + 1; a set of
// stretches is a bit mask, bit s - 1 for stretch s.
//
// Cells are indexed x * size + y as in Level; bridge cells are not nodes.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "puzzle/levels/Level.h"

namespace qz::levels {

enum class Link : uint8_t { kOpen, kLine, kCross };

struct GradeEdge {
    int a = 0;
    int b = 0;
    bool jump = false;  // a bridge pass: the cells on either side of a run of bridges
};

// A run of line links, end to end. A cell without links is a chain of its own.
struct Chain {
    int a = 0;
    int b = 0;
    uint64_t cells = 0;
};

struct Chains {
    std::array<Chain, 64> list{};
    int count = 0;
    std::array<int, 64> of{};  // chain index per cell
};

class GradeBoard {
  public:
    // Not valid() for a malformed grid or more than 32 balls (one bit per stretch).
    explicit GradeBoard(const Level& level);

    bool valid() const { return valid_; }
    int size() const { return size_; }
    int balls() const { return balls_; }
    uint64_t cells() const { return cells_; }
    int cellCount() const { return cellCount_; }
    Cell cellOf(int c) const { return {c / size_, c % size_}; }
    bool black(int c) const { return (c / size_ + c % size_) % 2 == 0; }

    const std::vector<GradeEdge>& edges() const { return *edges_; }
    int degree(int c) const { return incCount_[c]; }
    int incident(int c, int i) const { return inc_[c][i]; }
    int other(int e, int c) const { return (*edges_)[e].a == c ? (*edges_)[e].b : (*edges_)[e].a; }
    int edgeBetween(int a, int b) const;

    Link link(int e) const { return links_[e]; }
    void setLink(int e, Link v);
    int lines(int c) const { return lines_[c]; }
    int open(int c) const { return open_[c]; }
    // Line ends a cell takes: one for the first and the last ball, two otherwise.
    int need(int c) const { return c == ballCell_[1] || c == ballCell_[balls_] ? 1 : 2; }
    int ball(int c) const { return ball_[c]; }
    int ballCell(int b) const { return ballCell_[b]; }

    uint32_t stretches(int c) const { return stretches_[c]; }
    void setStretches(int c, uint32_t m) { stretches_[c] = m; }
    uint32_t allStretches() const { return (1u << (balls_ - 1)) - 1; }
    // The stretches ball b borders: b - 1 and b.
    uint32_t sides(int b) const;
    // The stretch a line link of ball b's cell belongs to as far as known
    // (0 when it fits neither side of the ball).
    uint32_t sideOf(int b, int e) const;
    // Sides of ball b not yet taken by a line link whose side is known.
    uint32_t openSides(int b) const;

    // Every cell has its line ends.
    bool finished() const;
    // The chains of line links; false when the links close a loop or a cell
    // has more than two.
    bool chains(Chains& out) const;

  private:
    bool valid_ = false;
    int size_ = 0;
    int balls_ = 0;
    int cellCount_ = 0;
    uint64_t cells_ = 0;
    // The links never change, so copies made to try a link share them.
    std::shared_ptr<const std::vector<GradeEdge>> edges_;
    std::array<Link, 2 * kMaxSize * kMaxSize> links_{};
    std::array<std::array<int, 4>, 64> inc_{};
    std::array<int, 64> incCount_{};
    std::array<int, 64> lines_{};
    std::array<int, 64> open_{};
    std::array<int, 64> ball_{};
    std::array<int, 65> ballCell_{};
    std::array<uint32_t, 64> stretches_{};
};

}  // namespace qz::levels
