// The common sprite sheet: every frame the screens name is there, at the
// size the screens are laid out for, inside the sheet, apart from its
// neighbours and surrounded by its own edge pixels.
#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "tests/assets/AssetFiles.h"

namespace {

// Checks the packed image sheet against its plist by reading both from the resources folder. Each
// test calls readSheet for a fresh Sheet, requires ok before using it, and then compares the frame
// rectangles with fixed numbers, with each other or with pixels of the PNG. The lists of names are
// shared constants; nothing else carries over between tests, so they can run in any order. Sizes
// and positions are in pixels of the sheet, with y growing downwards.
struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
};

// The screens' title pictures; each has a Korean and a Japanese one beside it.
const char* const kTitles[] = {"title_levelpack", "title_timeattack", "title_settings", "title_howtoplay"};

struct Sheet {
    std::map<std::string, Rect> frames;
    std::map<std::string, bool> rotated;
    std::string texture;
    int w = 0, h = 0;
    bool ok = false;
};

// A plist dict is a flat run of siblings, a key element followed by its value, so the value is
// whatever element comes right after the matching key. Only direct children are searched, a
// repeated key yields its first value, and an absent one yields null.
const tinyxml2::XMLElement* valueOf(const tinyxml2::XMLElement* dict, const char* key) {
    for (const tinyxml2::XMLElement* k = dict->FirstChildElement("key"); k; k = k->NextSiblingElement("key"))
        if (k->GetText() != nullptr && std::string(k->GetText()) == key)
            return k->NextSiblingElement();
    return nullptr;
}

// Leaves ok false on each early return, so a caller that asserts ok never works on a half-filled
// sheet.
Sheet readSheet() {
    Sheet sheet;
    tinyxml2::XMLDocument doc;
    std::string path = assets_test::resourcesDir() + "/image/img_common.plist";
    if (doc.LoadFile(path.c_str()) != tinyxml2::XML_SUCCESS)
        return sheet;
    const tinyxml2::XMLElement* root = doc.FirstChildElement("plist")->FirstChildElement("dict");
    const tinyxml2::XMLElement* frames = valueOf(root, "frames");
    const tinyxml2::XMLElement* meta = valueOf(root, "metadata");
    if (frames == nullptr || meta == nullptr)
        return sheet;
    for (const tinyxml2::XMLElement* k = frames->FirstChildElement("key"); k;
         k = k->NextSiblingElement("key")) {
        // Pairs a frame's name with the next dict sibling, which relies on each entry under
        // "frames" having a dict as its value.
        const tinyxml2::XMLElement* d = k->NextSiblingElement("dict");
        Rect r;
        // The rectangle is text: "{{2,4},{150,150}}" gives x 2, y 4, w 150, h 150. Numbers that
        // fail to parse leave their fields at 0, which the size checks then report.
        std::sscanf(valueOf(d, "frame")->GetText(), "{{%d,%d},{%d,%d}}", &r.x, &r.y, &r.w, &r.h);
        sheet.frames[k->GetText()] = r;
        // A plist boolean is an empty element named true or false, so the answer is in the tag's
        // name and not in its text.
        sheet.rotated[k->GetText()] = std::string(valueOf(d, "rotated")->Name()) == "true";
    }
    sheet.texture = valueOf(meta, "textureFileName")->GetText();
    std::sscanf(valueOf(meta, "size")->GetText(), "{%d,%d}", &sheet.w, &sheet.h);
    sheet.ok = true;
    return sheet;
}

const std::vector<std::string>& namedFrames() {
    // Built once, on the first call, and kept for the rest of the run, so the returned reference
    // stays valid.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n = {"nullimage",         "bar",
                                      "bar_dot",           "bridge_back",
                                      "bridge_left",       "bridge_right",
                                      "bridge_dot",        "bridge",
                                      "touch_circle",      "mark_star",
                                      "mark_check",        "mark_lock",
                                      "btn_left",          "btn_right",
                                      "btn_hint",          "btn_refresh",
                                      "btn_shake",         "btn_undo",
                                      "ball_tint",         "btn_redo",
                                      "btn_close",         "btn_setting",
                                      "btn_ranking",       "btn_achieve",
                                      "btn_more",          "btn_apps",
                                      "btn_back",          "btn_gameselect_back",
                                      "img_title_qz",      "title_levelpack",
                                      "title_timeattack",  "title_settings",
                                      "title_howtoplay",   "switch_on",
                                      "switch_off",        "icon_sns",
                                      "icon_video",        "white_3x3",
                                      "round40_white_box", "indicator",
                                      "toast_box"};
        n.push_back("btn_alert");
        // Both ends count: ball_0 to ball_20 makes 21 frames.
        for (int i = 0; i <= 20; ++i) n.push_back("ball_" + std::to_string(i));
        // The plain title names are already in the list above; this adds only the two language
        // variants of each.
        for (const char* title : kTitles) {
            n.push_back(std::string(title) + "_ko");
            n.push_back(std::string(title) + "_ja");
        }
        return n;
    }();
    return names;
}

TEST(AtlasSheet, HoldsEveryNamedFrameUnrotatedInsideTheSheet) {
    Sheet sheet = readSheet();
    ASSERT_TRUE(sheet.ok);
    EXPECT_EQ(sheet.texture, "img_common.png");
    assets_test::Picture png(assets_test::resourcesDir() + "/image/" + sheet.texture);
    // The bounds below are measured against the size in the plist, so they mean something only if
    // the PNG really has that size. A mismatch ends the test.
    ASSERT_EQ(png.w(), sheet.w);
    ASSERT_EQ(png.h(), sheet.h);
    for (const std::string& name : namedFrames()) {
        SCOPED_TRACE(name);
        auto it = sheet.frames.find(name);
        // Fatal, because the iterator is dereferenced on the next line; the first missing name
        // therefore ends the loop.
        ASSERT_NE(it, sheet.frames.end());
        const Rect& r = it->second;
        // The pixel checks in the other tests read a rectangle as it stands, x across and y down,
        // which holds only for frames stored upright.
        EXPECT_FALSE(sheet.rotated[name]);
        EXPECT_GT(r.w, 0);
        // Leaves room for the two-pixel border that the overlap test reads on each side. With x at
        // 1, the pixel two to the left would be at -1, outside the picture.
        EXPECT_GE(r.x, 2);
        EXPECT_GE(r.y, 2);
        // The last border column is x + w + 1. A frame at x 10 that is 20 wide reaches column 31,
        // so the sheet must be at least 32 wide.
        EXPECT_LE(r.x + r.w + 2, sheet.w);
        EXPECT_LE(r.y + r.h + 2, sheet.h);
    }
}

TEST(AtlasSheet, FramesHaveTheSizesTheScreensAreLaidOutFor) {
    Sheet sheet = readSheet();
    ASSERT_TRUE(sheet.ok);
    struct Size {
        const char* name;
        int w, h;
    };
    // Sizes fixed by how the frames are used: the ball's number sits at its
    // centre (75, 75); 9-slice caps bound the boxes; the game bar is 88 high.
    const Size fixed[] = {{"ball_0", 150, 150},          {"ball_20", 150, 150},   {"white_3x3", 3, 3},
                          {"round40_white_box", 41, 41}, {"toast_box", 24, 24},   {"btn_left", 88, 88},
                          {"btn_right", 88, 88},         {"btn_refresh", 88, 88}, {"btn_shake", 88, 88},
                          {"btn_alert", 160, 80}};
    for (const Size& s : fixed) {
        SCOPED_TRACE(s.name);
        // Looking up an absent name adds an empty rectangle, so a missing frame shows here as size
        // 0 against the expected one.
        EXPECT_EQ(sheet.frames[s.name].w, s.w);
        EXPECT_EQ(sheet.frames[s.name].h, s.h);
    }
    EXPECT_EQ(sheet.frames["btn_hint"].h, 88);
    // The bar is stretched along its length: two pixels long, as thick as the dot.
    EXPECT_EQ(sheet.frames["bar"].w, 2);
    EXPECT_EQ(sheet.frames["bar"].h, sheet.frames["bar_dot"].h);
    // The bridge pieces are placed by their lower-left corners: one square size.
    const Rect& back = sheet.frames["bridge_back"];
    EXPECT_EQ(back.w, back.h);
    // Each piece is compared with the back, which was just checked to be square, so together these
    // make all five the same square.
    for (const char* piece : {"bridge_left", "bridge_right", "bridge_dot", "bridge"}) {
        EXPECT_EQ(sheet.frames[piece].w, back.w) << piece;
        EXPECT_EQ(sheet.frames[piece].h, back.h) << piece;
    }
    // Drawn at the line scale (cell size x 1.6 / 150) times 0.2474, the
    // bridge spans one cell.
    EXPECT_NEAR(back.w * 0.2474 * 1.6 / 150.0, 1.0, 0.02);
}

TEST(AtlasSheet, EachTitleHasItsOwnPictureInKoreanAndJapaneseOfTheSameHeight) {
    Sheet sheet = readSheet();
    ASSERT_TRUE(sheet.ok);
    assets_test::Picture png(assets_test::resourcesDir() + "/image/img_common.png");
    ASSERT_NE(png.s, nullptr);
    // Opaque pixels of a frame: its ink.
    auto ink = [&](const Rect& r) {
        // Counts pixels more than half opaque. The check below asks for over ten per column on
        // average: a picture 200 wide needs more than 2000.
        int count = 0;
        for (int y = r.y; y < r.y + r.h; ++y)
            for (int x = r.x; x < r.x + r.w; ++x) count += png.at(x, y)[3] > 128 ? 1 : 0;
        return count;
    };
    for (const char* title : kTitles) {
        const Rect& english = sheet.frames[title];
        for (const char* suffix : {"_ko", "_ja"}) {
            const std::string name = std::string(title) + suffix;
            SCOPED_TRACE(name);
            const Rect& own = sheet.frames[name];
            EXPECT_EQ(own.h, english.h);
            // A translated title with exactly the English width is taken for a copy of the English
            // picture, so a new drawing must differ in width.
            EXPECT_NE(own.w, english.w);
            // Drawn text, not an empty frame with only the underline.
            EXPECT_GT(ink(own), own.w * 10);
        }
    }
}

TEST(AtlasSheet, FramesDoNotOverlapAndAreFramedByTheirOwnEdgePixels) {
    Sheet sheet = readSheet();
    ASSERT_TRUE(sheet.ok);
    assets_test::Picture png(assets_test::resourcesDir() + "/image/img_common.png");
    ASSERT_NE(png.s, nullptr);
    // Takes every frame in the plist, including any that namedFrames does not list. The copy into
    // a vector allows indexing, and starting j at i + 1 visits each pair once.
    std::vector<std::pair<std::string, Rect>> all(sheet.frames.begin(), sheet.frames.end());
    for (std::size_t i = 0; i < all.size(); ++i)
        for (std::size_t j = i + 1; j < all.size(); ++j) {
            const Rect& a = all[i].second;
            const Rect& b = all[j].second;
            // A clear gap of two pixels on any one side is enough. A frame over columns 2 to 11
            // has its border in 12 and 13, so a neighbour to its right may start at 14.
            bool apart =
                a.x + a.w + 2 <= b.x || b.x + b.w + 2 <= a.x || a.y + a.h + 2 <= b.y || b.y + b.h + 2 <= a.y;
            EXPECT_TRUE(apart) << all[i].first << " / " << all[j].first;
        }
    for (const auto& [name, r] : all) {
        // At distances 1 and 2 the border must repeat the nearest edge pixel in all four channels,
        // so filtering across a frame's edge blends in no foreign colour. The loops follow the
        // four sides; the diagonal corners are not compared.
        for (int d = 1; d <= 2; ++d) {
            for (int x = 0; x < r.w; ++x) {
                // Fatal, so a bad border gives one message instead of one for each pixel.
                ASSERT_EQ(0, std::memcmp(png.at(r.x + x, r.y - d), png.at(r.x + x, r.y), 4)) << name;
                ASSERT_EQ(0,
                          std::memcmp(png.at(r.x + x, r.y + r.h - 1 + d), png.at(r.x + x, r.y + r.h - 1), 4))
                    << name;
            }
            for (int y = 0; y < r.h; ++y) {
                ASSERT_EQ(0, std::memcmp(png.at(r.x - d, r.y + y), png.at(r.x, r.y + y), 4)) << name;
                ASSERT_EQ(0,
                          std::memcmp(png.at(r.x + r.w - 1 + d, r.y + y), png.at(r.x + r.w - 1, r.y + y), 4))
                    << name;
            }
        }
    }
}

TEST(AtlasSheet, EachBallIsDrawnInItsPaletteColour) {
    // Indexed by the number in the ball's name, as red, green, blue.
    const int palette[21][3] = {
        {197, 40, 40},  {197, 87, 40},  {197, 127, 40}, {197, 170, 40}, {174, 197, 40}, {131, 197, 40},
        {90, 197, 40},  {44, 197, 40},  {40, 197, 80},  {40, 197, 121}, {40, 197, 163}, {40, 178, 197},
        {40, 131, 197}, {40, 90, 197},  {40, 44, 197},  {80, 40, 197},  {121, 40, 197}, {163, 40, 197},
        {197, 40, 182}, {197, 40, 138}, {197, 40, 97}};
    Sheet sheet = readSheet();
    ASSERT_TRUE(sheet.ok);
    assets_test::Picture png(assets_test::resourcesDir() + "/image/img_common.png");
    ASSERT_NE(png.s, nullptr);
    for (int i = 0; i <= 20; ++i) {
        const Rect& r = sheet.frames["ball_" + std::to_string(i)];
        // A point on the coloured rim, below the gloss: its hue must be the
        // palette colour's, whatever the shading does to its brightness.
        const unsigned char* p = png.at(r.x + 75, r.y + 134);
        // Dividing by the largest channel removes brightness: {197, 40, 40} and a shaded {98, 20,
        // 20} both come to about 1, 0.2, 0.2. The tiny addend keeps a black pixel from dividing by
        // zero.
        double maxP = std::max({p[0], p[1], p[2]}) + 1e-9;
        double maxC = std::max({palette[i][0], palette[i][1], palette[i][2]});
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(p[c] / maxP, palette[i][c] / maxC, 0.12) << "ball_" << i << " ch " << c;
        EXPECT_EQ(p[3], 255);
        // The corner stays clear, so round balls do not show a box.
        EXPECT_EQ(png.at(r.x, r.y)[3], 0);
    }
}

}  // namespace
