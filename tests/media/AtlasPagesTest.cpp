// Screenshot pages of the sprite sheet, drawn headless by the engine from
// the shipped atlas: every frame with its name and its bounds, and a board
// put together from the frames the way the game places them, so that a
// missing or misaligned frame shows. The pictures go to <build>/screenshots/.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/drawing/Renderer.h"
#include "engine/drawing/SpriteFrame.h"
#include "engine/drawing/SpriteFrameCache.h"
#include "engine/media/ParticleSystem.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "tests/media/ShippedResources.h"
#include "tests/media/TextSprite.h"

namespace {

const std::string kShots = std::string(QZ_BINARY_DIR) + "/screenshots/";

std::vector<std::string> frameNames() {
    std::ifstream in(media_test::resourcesDir() + "/image/img_common.plist");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    text = text.substr(0, text.find("<key>metadata</key>"));
    std::vector<std::string> names;
    std::regex key(R"(\n    <key>([a-z_0-9]+)</key>)");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), key); it != std::sregex_iterator(); ++it)
        names.push_back((*it)[1]);
    return names;
}

class AtlasPages : public ::testing::Test {
  protected:
    void open(float w, float h) {
        media_test::useShippedResources();
        ASSERT_TRUE(director->initHeadless({w, h}));
        director->setDesignResolutionSize(w, h);
        ASSERT_TRUE(qz::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("image/img_common.plist"));
        scene = qz::Scene::create();
        qz::LayerColor* bg = qz::LayerColor::create({18, 21, 36, 255}, w, h);
        scene->addChild(bg, -10);
        director->runWithScene(scene);
        director->mainLoop(1.f / 60.f);
    }
    void TearDown() override {
        qz::SpriteFrameCache::getInstance()->removeSpriteFrames();
        director->reset();
    }
    // Draws a frame, writes it, and keeps the pixels for the checks.
    void capture(const std::string& name) {
        std::filesystem::create_directories(kShots);
        bool ok = false;
        director->captureScreen([&ok](bool success, const std::string&) { ok = success; }, kShots + name);
        director->mainLoop(1.f / 60.f);
        director->mainLoop(1.f / 60.f);
        EXPECT_TRUE(ok) << name;
        EXPECT_TRUE(std::filesystem::exists(kShots + name));
        shot = director->getRenderer()->readPixels();
        ASSERT_NE(shot, nullptr);
    }
    // The colour drawn at a design point.
    std::array<int, 3> at(float x, float y) const {
        qz::Vec2 p = director->getRenderer()->designToPixel({x, y});
        const auto* px = static_cast<const unsigned char*>(shot->pixels) +
                         static_cast<int>(p.y) * shot->pitch + static_cast<int>(p.x) * 4;
        return {px[0], px[1], px[2]};
    }
    ~AtlasPages() override { SDL_FreeSurface(shot); }

    qz::Director* director = qz::Director::getInstance();
    qz::Scene* scene = nullptr;
    SDL_Surface* shot = nullptr;
};

qz::Sprite* frame(const std::string& name) {
    return qz::Sprite::createWithSpriteFrameName(name);
}

TEST_F(AtlasPages, EveryFrameWithItsName) {
    const std::vector<std::string> names = frameNames();
    ASSERT_GE(names.size(), 59u);
    const int columns = 6;
    const float cellW = 200.f, cellH = 170.f;
    const int rows = static_cast<int>((names.size() + columns - 1) / columns);
    const float w = columns * cellW, h = rows * cellH;
    open(w, h);
    for (std::size_t i = 0; i < names.size(); ++i) {
        float cx = (i % columns + 0.5f) * cellW;
        float top = h - (i / columns) * cellH;
        qz::Sprite* s = frame(names[i]);
        ASSERT_NE(s, nullptr) << names[i];
        qz::Size size = s->getContentSize();
        float scale = std::min({1.f, 180.f / size.width, 120.f / size.height});
        s->setScale(scale);
        s->setPosition(cx, top - 70.f);
        scene->addChild(s, 1);
        // The frame's bounds, so that a frame cut off or shifted in the sheet shows.
        float bw = size.width * scale, bh = size.height * scale;
        for (qz::Rect r : {qz::Rect{cx - bw / 2, top - 70 - bh / 2, bw, 1},
                           qz::Rect{cx - bw / 2, top - 70 + bh / 2, bw, 1},
                           qz::Rect{cx - bw / 2, top - 70 - bh / 2, 1, bh},
                           qz::Rect{cx + bw / 2, top - 70 - bh / 2, 1, bh}}) {
            qz::LayerColor* line = qz::LayerColor::create({90, 200, 255, 110}, r.size.width, r.size.height);
            line->setPosition(r.origin);
            scene->addChild(line, 0);
        }
        char caption[64];
        std::snprintf(caption, sizeof caption, "%s  %dx%d", names[i].c_str(), static_cast<int>(size.width),
                      static_cast<int>(size.height));
        qz::Sprite* label = media_test::textSprite(caption, 13);
        ASSERT_NE(label, nullptr);
        label->setPosition(cx, top - 152.f);
        scene->addChild(label, 2);
    }
    capture("atlas_frames.png");
    // ball_0 is red where it was put.
    std::size_t ball0 = std::find(names.begin(), names.end(), "ball_0") - names.begin();
    auto c = at((ball0 % columns + 0.5f) * cellW, h - (ball0 / columns) * cellH - 70.f - 50.f);
    EXPECT_GT(c[0], c[1] + 40);
    EXPECT_GT(c[0], c[2] + 40);
}

// A 5 x 5 board as the game lays it out on a 640-wide screen: cell size
// 124.8, pitch 126.8; line scale s = 124.8 x 1.6 / 150.
struct BoardLayout {
    static constexpr float kPitch = 126.8f, kSize = 124.8f;
    static constexpr float kCx = 320.f, kCy = 480.f;
    static constexpr float s = kSize * 1.6f / 150.f;
    static qz::Vec2 centre(int x, int y) { return {kCx + (x - 2) * kPitch, kCy + (y - 2) * kPitch}; }
};

qz::Color3B palette(int i) {
    static const qz::Color3B p[] = {{197, 40, 40}, {174, 197, 40}, {40, 197, 80}, {40, 131, 197}};
    return p[i];
}

TEST_F(AtlasPages, BoardDrawnFromTheFrames) {
    using L = BoardLayout;
    open(640, 960);
    // Grid in the pack colour.
    for (int i = 0; i <= 5; ++i) {
        float p = -2.5f * L::kPitch + i * L::kPitch;
        for (qz::Rect r : {qz::Rect{L::kCx + p - 1, L::kCy - 2.5f * L::kPitch, 2, 5 * L::kPitch},
                           qz::Rect{L::kCx - 2.5f * L::kPitch, L::kCy + p - 1, 5 * L::kPitch, 2}}) {
            qz::LayerColor* g = qz::LayerColor::create({197, 40, 40, 120}, r.size.width, r.size.height);
            g->setPosition(r.origin);
            scene->addChild(g, 0);
        }
    }
    // The line: (0,2) right through the bridge (2,2) to (4,2), up, back left
    // to (2,3), down through the bridge to ball 2 at (2,1), then on to (1,0).
    struct Step {
        int x, y, dir;  // dir: the move out of the cell, -1 for the head
        int colour;
    };
    const Step path[] = {{0, 2, 0, 0}, {1, 2, 0, 0}, {2, 2, 0, 0}, {3, 2, 0, 0}, {4, 2, 2, 0}, {4, 3, 1, 0},
                         {3, 3, 1, 0}, {2, 3, 3, 0}, {2, 2, 3, 0}, {2, 1, 3, 1}, {2, 0, 1, 1}, {1, 0, -1, 1}};
    const float rotation[] = {0.f, 180.f, 270.f, 90.f};
    for (const Step& st : path) {
        qz::Vec2 c = L::centre(st.x, st.y);
        bool bridge = st.x == 2 && st.y == 2;
        qz::Sprite* dot = frame("bar_dot");
        dot->setPosition(c);
        dot->setScale(L::s);
        dot->setColor(palette(st.colour));
        if (!bridge)
            scene->addChild(dot, 2);
        if (st.dir < 0)
            continue;
        qz::Sprite* bar = frame("bar");
        bar->setAnchorPoint({0.f, 0.5f});
        bar->setPosition(c);
        bar->setRotation(rotation[st.dir]);
        // Into the bridge from the side, the bar stops at the bridge's edge.
        bool intoBridge = st.x == 1 && st.y == 2;
        bar->setScale(L::kPitch * 0.5f * (intoBridge ? 0.5f * 1.042f : 1.f), L::s);
        bar->setColor(palette(st.colour));
        if (bridge && st.dir == 0) {
            // The horizontal exit of the bridge: the stub beyond the picture.
            bar->setPosition(c.x + L::kPitch * 0.479f, c.y);
            bar->setScale(L::kPitch * 0.25f * 1.042f, L::s);
        }
        scene->addChild(bar, 1);
    }
    // The bridge, one level above the line, scaled s x 0.2474.
    qz::Sprite* back = frame("bridge_back");
    back->setPosition(L::centre(2, 2));
    back->setScale(L::s * 0.2474f);
    scene->addChild(back, 5);
    float w = back->getContentSize().width;
    for (const char* piece : {"bridge_left", "bridge_right", "bridge_dot", "bridge"}) {
        qz::Sprite* p = frame(piece);
        p->setAnchorPoint({0.f, 0.f});
        p->setPosition(0, 0);
        if (std::string(piece) == "bridge_dot") {
            p->setAnchorPoint({0.5f, 0.5f});
            p->setPosition(w / 2, w / 2);
        }
        if (std::string(piece) != "bridge")
            p->setColor(palette(0));
        back->addChild(p, std::string(piece) == "bridge" ? 3 : (std::string(piece) == "bridge_dot" ? 2 : 1));
    }
    // Balls 1 to 4 with their numbers (colour step 4 on a 5 x 5 board).
    const int balls[][3] = {{0, 2, 0}, {2, 1, 4}, {0, 0, 8}, {4, 4, 12}};
    for (int i = 0; i < 4; ++i) {
        qz::Node* dotNode = qz::Node::create();
        dotNode->setPosition(L::centre(balls[i][0], balls[i][1]));
        dotNode->setScale(L::kSize / 150.f * 0.85f);
        qz::Sprite* ball = frame("ball_" + std::to_string(balls[i][2]));
        dotNode->addChild(ball, 10);
        qz::Sprite* number = media_test::textSprite(std::to_string(i + 1), 72);
        number->setPosition(75, 75);
        ball->addChild(number, 11);
        scene->addChild(dotNode, 10);
    }
    qz::Sprite* touch = frame("touch_circle");
    touch->setPosition(L::centre(1, 0));
    touch->setOpacity(128);
    touch->setColor(palette(1));
    scene->addChild(touch, 13);
    // The game's bottom bar and a title.
    const char* buttons[] = {"btn_left", "btn_refresh", "btn_right"};
    for (int i = 0; i < 3; ++i) {
        qz::Sprite* b = frame(buttons[i]);
        b->setPosition(44.f + 120.f * i, 44.f);
        scene->addChild(b, 20);
    }
    qz::Sprite* hint = frame("btn_hint");
    hint->setAnchorPoint({1.f, 0.5f});
    hint->setPosition(636, 44);
    scene->addChild(hint, 20);
    qz::Sprite* left = frame("btn_left");
    left->setAnchorPoint({0.f, 1.f});
    left->setPosition(2, 958);
    scene->addChild(left, 20);
    qz::Sprite* star = frame("mark_star");
    star->setPosition(486, 928);
    scene->addChild(star, 20);
    capture("board_frames.png");

    // The horizontal pass on the bridge meets the shortened bar of the cell
    // before it and the stub after it without a gap.
    qz::Vec2 b = L::centre(2, 2);
    for (float dx : {-0.52f, -0.48f, -0.3f, 0.3f, 0.48f, 0.52f}) {
        auto c = at(b.x + dx * L::kPitch, b.y);
        EXPECT_GT(c[0], 120) << dx;
        EXPECT_LT(c[1], 90) << dx;
    }
    // The vertical pass runs under the deck: above and below it the line
    // shows, on the deck it does not.
    auto under = at(b.x + 0.3f * L::kPitch, b.y + 0.2f * L::kPitch);
    EXPECT_LT(under[0], 120);
    auto aboveDeck = at(b.x, b.y + 0.42f * L::kPitch);
    EXPECT_GT(aboveDeck[0], 120);
}

// The shared background as the screens show it: the effect at the window's
// centre, scaled by 2, behind the title.
TEST_F(AtlasPages, BackgroundEffectBehindTheTitle) {
    open(640, 960);
    qz::ParticleSystem* effect = qz::ParticleSystem::create("back_effect.plist");
    ASSERT_NE(effect, nullptr);
    effect->setPosition(320, 480);
    effect->setScale(2.f);
    scene->addChild(effect, 0);
    qz::Sprite* title = frame("img_title_qz");
    title->setPosition(320, 780);
    scene->addChild(title, 100);
    for (int i = 0; i < 120; ++i) director->mainLoop(1.f / 60.f);
    capture("background_effect.png");
    // Soft light spread over the whole screen: every band of it has some.
    for (int band = 0; band < 4; ++band) {
        int lit = 0;
        for (float y = band * 240.f + 4.f; y < (band + 1) * 240.f; y += 8.f)
            for (float x = 4.f; x < 640.f; x += 8.f) {
                auto c = at(x, y);
                if (c[0] + c[1] + c[2] > 18 + 21 + 36 + 24)
                    ++lit;
            }
        EXPECT_GT(lit, 20) << "band " << band;
    }
}

}  // namespace
