/*
 * Collects named images, packs them on shelves at two candidate widths and writes the smaller
 * sheet as a PNG with an XML property list. All add() calls come before write(), which sets the
 * placements and sheet size before it touches a file. Placements stay in packing order, and that
 * order also leads each one back to its image.
 */
#include "tools/assets/Atlas.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "tools/assets/PngFile.h"

namespace qzart {

void Atlas::add(const std::string& name, Image img) {
    // Names must be unique: equal ones are not merged, and the list would carry the same key
    // twice.
    entries_.push_back({name, std::move(img)});
}

bool Atlas::write(const std::string& pngPath, const std::string& plistPath, const std::string& textureName) {
    // Indices are sorted instead of the entries, which stay as they were added.
    std::vector<std::size_t> order(entries_.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [this](std::size_t a, std::size_t b) {
        const Entry& ea = entries_[a];
        const Entry& eb = entries_[b];
        // With falling heights the first frame on a shelf sets its height, so the later ones waste
        // little above them.
        if (ea.img.height() != eb.img.height())
            return ea.img.height() > eb.img.height();
        return ea.name < eb.name;
    });

    // Shelf packing at each candidate width; the smallest sheet wins.
    std::vector<std::size_t> placedIndex;
    long bestArea = -1;
    for (int width : {1024, 2048}) {
        std::vector<PlacedFrame> trial;
        int x = 0, y = 0, shelf = 0;
        bool fits = true;
        for (std::size_t i : order) {
            const Image& img = entries_[i].img;
            // A cell includes the border on both sides: a 150 pixel frame takes 154, so six fit
            // across 1024.
            int cellW = img.width() + 2 * kExtrude, cellH = img.height() + 2 * kExtrude;
            if (cellW > width) {
                fits = false;
                break;
            }
            if (x + cellW > width) {
                x = 0;
                y += shelf;
                shelf = 0;
            }
            // Records the corner of the frame itself, inside its border.
            trial.push_back({entries_[i].name, x + kExtrude, y + kExtrude, img.width(), img.height()});
            x += cellW;
            shelf = std::max(shelf, cellH);
        }
        // Rounds the height up to a multiple of 8: 154 becomes 160, and 160 stays.
        int height = (y + shelf + 7) / 8 * 8;
        long area = static_cast<long>(width) * height;
        // On equal areas the narrower sheet, tried first, is kept.
        if (fits && (bestArea < 0 || area < bestArea)) {
            bestArea = area;
            placed_ = std::move(trial);
            sheetW_ = width;
            sheetH_ = height;
        }
    }
    if (bestArea < 0) {
        std::fprintf(stderr, "qz-assets: a frame is wider than the sheet\n");
        return false;
    }
    // Entry k here belongs to placed_[k], since both follow the sorted order.
    for (std::size_t i : order) placedIndex.push_back(i);
    const int pad = kExtrude;

    // Byte buffer of the sheet; each frame with its extruded border.
    std::vector<unsigned char> sheet(static_cast<std::size_t>(sheetW_) * sheetH_ * 4, 0);
    for (std::size_t k = 0; k < placed_.size(); ++k) {
        const PlacedFrame& f = placed_[k];
        std::vector<unsigned char> src = entries_[placedIndex[k]].img.toBytes();
        for (int dy = -pad; dy < f.h + pad; ++dy)
            for (int dx = -pad; dx < f.w + pad; ++dx) {
                // Clamping repeats the nearest edge pixel into the border: in a 150 wide frame
                // column -2 reads 0 and column 151 reads 149. The border lies inside the frame's
                // own cell, so no neighbour is overwritten.
                int sx = std::clamp(dx, 0, f.w - 1), sy = std::clamp(dy, 0, f.h - 1);
                const unsigned char* s = &src[(static_cast<std::size_t>(sy) * f.w + sx) * 4];
                unsigned char* d = &sheet[(static_cast<std::size_t>(f.y + dy) * sheetW_ + f.x + dx) * 4];
                std::copy(s, s + 4, d);
            }
    }
    if (!writePng(pngPath, sheet, sheetW_, sheetH_)) {
        std::fprintf(stderr, "qz-assets: cannot write %s\n", pngPath.c_str());
        return false;
    }

    // A sorted copy, so the list reads by name while placed_ keeps its packing order.
    std::vector<PlacedFrame> byName = placed_;
    std::sort(byName.begin(), byName.end(),
              [](const PlacedFrame& a, const PlacedFrame& b) { return a.name < b.name; });
    std::ofstream out(plistPath, std::ios::binary);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">\n<dict>\n  <key>frames</key>\n  <dict>\n";
    // The rectangle leaves the border out. Nothing is trimmed, so the offset is zero and the
    // source size equals the frame's.
    for (const PlacedFrame& f : byName) {
        out << "    <key>" << f.name << "</key>\n    <dict>\n"
            << "      <key>frame</key><string>{{" << f.x << "," << f.y << "},{" << f.w << "," << f.h
            << "}}</string>\n"
            << "      <key>offset</key><string>{0,0}</string>\n"
            << "      <key>rotated</key><false/>\n"
            << "      <key>sourceSize</key><string>{" << f.w << "," << f.h << "}</string>\n    </dict>\n";
    }
    out << "  </dict>\n  <key>metadata</key>\n  <dict>\n"
        << "    <key>format</key><integer>2</integer>\n"
        << "    <key>textureFileName</key><string>" << textureName << "</string>\n"
        << "    <key>size</key><string>{" << sheetW_ << "," << sheetH_ << "}</string>\n"
        << "  </dict>\n</dict>\n</plist>\n";
    // A list file that could not be opened also ends here as false, with the PNG already written.
    return static_cast<bool>(out);
}

}  // namespace qzart
