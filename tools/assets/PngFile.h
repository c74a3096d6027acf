// The tool's PNG writer: straight 8-bit RGBA in, the smallest file libpng
// makes of it out. The shipped pictures are a large share of what a browser
// downloads, so every picture is written with zlib's best compression and
// libpng's choice among all five row filters, and a picture with no
// transparent pixel as RGB (a quarter less to compress). The pixels read
// back are the same either way.
#pragma once

#include <string>
#include <vector>

namespace qzart {

// Writes w x h pixels (4 bytes each, rows top down) to path; false when the
// file cannot be written.
bool writePng(const std::string& path, const std::vector<unsigned char>& rgba, int w, int h);

}  // namespace qzart
