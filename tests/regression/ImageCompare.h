// Compares a screenshot with its committed reference within a tolerance: a
// pixel differs when one of its channels is further off than the channel
// tolerance, and the pictures match while the share of differing pixels
// stays within the share allowed. The software renderer draws the same frame
// the same way, so the tolerance only has to absorb rounding (a font
// library's hinting, a blend's last bit), not a moved button.
#pragma once

#include <string>

namespace qz::testing {

struct ImageTolerance {
    int channel = 8;       // 0..255 per channel, red, green, blue and alpha
    double share = 0.002;  // of all pixels
};

struct ImageComparison {
    std::string error;  // why the pictures could not be compared; empty when they were
    int width = 0, height = 0;
    long long differing = 0;  // pixels beyond the channel tolerance
    int largest = 0;          // the largest difference of any channel
    bool matches = false;     // compared, and within the tolerance
    double share() const;
    std::string describe() const;
};

// Reads both PNG files and compares them; pictures of different sizes are
// an error, not a difference.
ImageComparison compareImages(const std::string& got, const std::string& reference,
                              const ImageTolerance& tolerance = {});

}  // namespace qz::testing
