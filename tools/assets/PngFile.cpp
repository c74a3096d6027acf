#include "tools/assets/PngFile.h"

#include <png.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>

namespace qzart {

namespace {

bool opaque(const std::vector<unsigned char>& rgba) {
    for (std::size_t i = 3; i < rgba.size(); i += 4) {
        if (rgba[i] != 255)
            return false;
    }
    return true;
}

void append(png_structp png, png_bytep data, png_size_t size) {
    auto* out = static_cast<std::vector<unsigned char>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + size);
}

void flush(png_structp) {}

// One encoding of the picture into `out`; libpng reports its errors by a
// long jump back here, so nothing with a destructor is made in this frame.
bool encode(std::vector<unsigned char>* out, png_bytep* rows, int w, int h, bool rgb, int strategy) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr)
        return false;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, out, append, flush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8,
                 rgb ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 9);
    png_set_compression_mem_level(png, 9);
    png_set_compression_strategy(png, strategy);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_ALL_FILTERS);
    png_write_info(png, info);
    if (rgb)
        png_set_filler(png, 0, PNG_FILLER_AFTER);  // the rows keep their fourth byte; it is left out
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool writePng(const std::string& path, const std::vector<unsigned char>& rgba, int w, int h) {
    if (w <= 0 || h <= 0 || rgba.size() != static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4)
        return false;
    std::vector<png_bytep> rows(static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y)
        rows[static_cast<std::size_t>(y)] =
            const_cast<png_bytep>(&rgba[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) * 4]);
    // zlib's two strategies suit different pictures (the sheet's large
    // empty and flat areas, the splash's gradients): the smaller is kept.
    const bool rgb = opaque(rgba);
    std::vector<unsigned char> best;
    for (int strategy : {Z_DEFAULT_STRATEGY, Z_FILTERED}) {
        std::vector<unsigned char> bytes;
        if (!encode(&bytes, rows.data(), w, h, rgb, strategy))
            return false;
        if (best.empty() || bytes.size() < best.size())
            best.swap(bytes);
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    bool ok = std::fwrite(best.data(), 1, best.size(), file) == best.size();
    ok = std::fclose(file) == 0 && ok;
    if (!ok)
        std::remove(path.c_str());
    return ok;
}

}  // namespace qzart
