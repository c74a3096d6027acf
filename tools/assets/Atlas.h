// Packs named frames into one sprite sheet and writes it as a PNG with its
// property list in the engine's atlas format. Frames are never rotated; each
// is surrounded by a border of its own edge pixels so that filtering at the
// frame's edge never reads a neighbour.
#pragma once

#include <string>
#include <vector>

#include "tools/assets/Raster.h"

namespace qzart {

struct PlacedFrame {
    std::string name;
    int x = 0, y = 0, w = 0, h = 0;
};

class Atlas {
  public:
    static constexpr int kExtrude = 2;

    void add(const std::string& name, Image img);
    // Places every frame (shelf packing, tallest first, ties by name so the
    // result never depends on the order of add) and writes both files.
    bool write(const std::string& pngPath, const std::string& plistPath, const std::string& textureName);
    const std::vector<PlacedFrame>& placed() const { return placed_; }
    int sheetWidth() const { return sheetW_; }
    int sheetHeight() const { return sheetH_; }

  private:
    struct Entry {
        std::string name;
        Image img;
    };
    std::vector<Entry> entries_;
    std::vector<PlacedFrame> placed_;
    int sheetW_ = 0, sheetH_ = 0;
};

}  // namespace qzart
