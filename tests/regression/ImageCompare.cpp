/*
 * Decodes two picture files into the same four-byte RGBA layout and counts the pixels that are too
 * far apart. A failed read, a failed conversion or unequal sizes end the compare early with a text
 * in error and matches still false, so a caller can test matches first and print describe() for
 * the reason. Otherwise one pass over both surfaces fills the counts, and the share worked out
 * from them decides the match.
 */
#include "tests/regression/ImageCompare.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>

namespace qz::testing {

namespace {

using Surface = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;

// The picture as 8-bit RGBA, whatever its file held; null with `error` set
// when it cannot be read.
Surface loadRgba(const std::string& file, std::string& error) {
    Surface none(nullptr, SDL_FreeSurface);
    Surface read(IMG_Load(file.c_str()), SDL_FreeSurface);
    if (!read) {
        error = "cannot read " + file + ": " + IMG_GetError();
        return none;
    }
    // RGBA32 means the bytes lie in the order R, G, B, A on any endianness, which the byte
    // indexing in compareImages relies on.
    Surface rgba(SDL_ConvertSurfaceFormat(read.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
    if (!rgba) {
        error = "cannot convert " + file + ": " + SDL_GetError();
    }
    return rgba;
}

}  // namespace

double ImageComparison::share() const {
    // Widened before the multiplication, so a large picture cannot overflow int.
    const long long pixels = static_cast<long long>(width) * height;
    return pixels > 0 ? static_cast<double>(differing) / static_cast<double>(pixels) : 0.0;
}

std::string ImageComparison::describe() const {
    if (!error.empty()) {
        return error;
    }
    std::ostringstream text;
    text << differing << " of " << static_cast<long long>(width) * height << " pixels differ (share "
         << share() << "), largest channel difference " << largest;
    return text.str();
}

ImageComparison compareImages(const std::string& got, const std::string& reference,
                              const ImageTolerance& tolerance) {
    ImageComparison result;
    Surface a = loadRgba(got, result.error);
    // The second file is not read once the first has failed, so error keeps the first reason.
    Surface b = a ? loadRgba(reference, result.error) : Surface(nullptr, SDL_FreeSurface);
    if (!a || !b) {
        return result;
    }
    if (a->w != b->w || a->h != b->h) {
        std::ostringstream text;
        text << got << " is " << a->w << "x" << a->h << ", the reference " << b->w << "x" << b->h;
        result.error = text.str();
        return result;
    }
    result.width = a->w;
    result.height = a->h;
    SDL_LockSurface(a.get());
    SDL_LockSurface(b.get());
    for (int y = 0; y < a->h; ++y) {
        // Rows are found by pitch, since a surface may pad its rows beyond 4 * w bytes.
        const auto* rowA =
            static_cast<const std::uint8_t*>(a->pixels) + static_cast<std::ptrdiff_t>(y) * a->pitch;
        const auto* rowB =
            static_cast<const std::uint8_t*>(b->pixels) + static_cast<std::ptrdiff_t>(y) * b->pitch;
        for (int x = 0; x < a->w; ++x) {
            int worst = 0;
            for (int c = 0; c < 4; ++c) {
                worst = std::max(worst, std::abs(int{rowA[4 * x + c]} - int{rowB[4 * x + c]}));
            }
            result.largest = std::max(result.largest, worst);
            // Strictly greater: with a tolerance of 8 a difference of 8 passes and 9 counts. A
            // pixel counts once, however many of its channels are off.
            if (worst > tolerance.channel) {
                ++result.differing;
            }
        }
    }
    SDL_UnlockSurface(b.get());
    SDL_UnlockSurface(a.get());
    result.matches = result.share() <= tolerance.share;
    return result;
}

}  // namespace qz::testing
