#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/Director.h"
#include "engine/drawing/Renderer.h"
#include "engine/drawing/Texture2D.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"
#include "engine/text/FontResolver.h"
#include "engine/text/Label.h"
#include "tests/engine/EngineTestUtil.h"
#include "tests/engine/harness/EngineHarness.h"

namespace qz {
namespace {

using testing::EngineHarness;

class Labels : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(h.ok());
        scene = Scene::create();
        scene->addChild(LayerColor::create(Color4B(0, 0, 0, 255)), -1);
        h.runScene(scene);
    }
    // Number of bright pixels inside a label's box on screen.
    int inkIn(const Label* l) {
        const Rect box = l->getBoundingBox();
        int ink = 0;
        for (float y = box.getMinY(); y < box.getMaxY(); y += 2) {
            for (float x = box.getMinX(); x < box.getMaxX(); x += 2) {
                ink += h.pixelAt({x, y}).r > 128 ? 1 : 0;
            }
        }
        return ink;
    }
    EngineHarness h{{320, 200}};
    Scene* scene = nullptr;
};

TEST_F(Labels, LatinKoreanAndJapaneseTextsRender) {
    const struct {
        const char* text;
        bool fallback;
    } cases[] = {{"moves: 27 best: 24", false}, {"데이터 이동 중", true}, {"ヒントをもっと", true}};
    for (const auto& c : cases) {
        Label* l = Label::createWithSystemFont(c.text, "HelveticaNeue", 28);
        ASSERT_TRUE(l->hasTexture()) << c.text;
        EXPECT_EQ(l->usesFallbackFont(), c.fallback) << c.text;
        l->setPosition(160, 100);
        scene->addChild(l);
        h.step();
        EXPECT_GT(inkIn(l), 10) << c.text;
        l->removeFromParent();
    }
}

// A sign the chosen face lacks sends only itself to the fallback face: the
// rest of the text keeps the face the screen asked for.
TEST_F(Labels, MissingGlyphFallsBackForItsRunOnly) {
    TTF_Font* main = FontResolver::getInstance()->openFont("Helvetica", 40);
    TTF_Font* fallback = FontResolver::getInstance()->openFallback("Helvetica", 40);
    ASSERT_NE(main, nullptr);
    ASSERT_NE(fallback, nullptr);
    ASSERT_EQ(TTF_GlyphIsProvided32(main, 0x2605), 0) << "the main face has the star itself";
    auto width = [](TTF_Font* f, const char* text) {
        int w = 0;
        TTF_SizeUTF8(f, text, &w, nullptr);
        return float(w);
    };
    // A space after the star stays in the star's run.
    const float inRuns = width(main, "60") + width(fallback, "★ ") + width(main, "more hints");
    const float allFallback = width(fallback, "60★ more hints");
    ASSERT_GT(std::abs(inRuns - allFallback), 6.0f) << "the faces are too alike to tell apart";

    Label* l = Label::createWithSystemFont("60★ more hints", "Helvetica", 40);
    ASSERT_TRUE(l->hasTexture());
    EXPECT_TRUE(l->usesFallbackFont());
    EXPECT_NEAR(l->getContentSize().width, inRuns, 3.0f);
    // The line is the main face's, however tall the fallback's is.
    ASSERT_GT(TTF_FontLineSkip(fallback), TTF_FontLineSkip(main) + 4);
    EXPECT_NEAR(l->getContentSize().height, float(TTF_FontLineSkip(main)), 1.0f);
    l->setPosition(160, 100);
    scene->addChild(l);
    h.step();
    EXPECT_GT(inkIn(l), 10);
}

// Korean and Japanese lines are as tall as Latin ones and share their
// baseline: the CJK face's taller line would put a centred Korean label a
// few pixels below a Latin one, and the Latin letters of a mixed one too.
TEST_F(Labels, KoreanAndJapaneseSitOnTheLatinBaseline) {
    const float latinHeight =
        Label::createWithSystemFont("Level 12", "HelveticaNeue", 28)->getTextRect().size.height;
    for (const char* text : {"레벨 12", "レベル 12", "별이 부족합니다", "HH 레벨"}) {
        Label* l = Label::createWithSystemFont(text, "HelveticaNeue", 28);
        ASSERT_TRUE(l->usesFallbackFont()) << text;
        EXPECT_EQ(l->getTextRect().size.height, latinHeight) << text;
    }
    // Two lines, as tall as a Latin text of two lines.
    const float latinTwo =
        Label::createWithSystemFont("Level\n12", "HelveticaNeue", 28)->getTextRect().size.height;
    EXPECT_EQ(Label::createWithSystemFont("레벨\n12", "HelveticaNeue", 28)->getTextRect().size.height,
              latinTwo);

    // The lowest ink under the two H's, with and without Korean after them,
    // both labels centred on the same line.
    auto lowestInkOfHH = [this](const char* text) {
        Label* l = Label::createWithSystemFont(text, "HelveticaNeue", 28);
        l->setAnchorPoint({0.0f, 0.5f});
        l->setPosition(20, 100);
        scene->addChild(l);
        h.step();
        const float hhWidth = 30.0f;  // two H's at 28 px
        float lowest = 1000.0f;
        for (float y = 60; y < 140; y += 0.5f) {
            for (float x = 20; x < 20 + hhWidth; x += 1.0f) {
                if (h.pixelAt({x, y}).r > 128) {
                    lowest = std::min(lowest, y);
                }
            }
        }
        l->removeFromParent();
        return lowest;
    };
    const float alone = lowestInkOfHH("HH");
    ASSERT_LT(alone, 1000.0f);
    EXPECT_EQ(lowestInkOfHH("HH 레벨"), alone);
    EXPECT_EQ(lowestInkOfHH("HH レベル"), alone);
}

// Wrapping works on mixed texts too, and the alignment holds per line.
TEST_F(Labels, MixedTextWrapsAtSpaces) {
    Label* one = Label::createWithSystemFont("★ one two three four", "Helvetica", 20);
    Label* l =
        Label::createWithSystemFont("★ one two three four", "Helvetica", 20, {80, 0}, TextHAlignment::Center);
    ASSERT_TRUE(l->hasTexture());
    EXPECT_EQ(l->getContentSize().width, 80.0f);
    EXPECT_GT(l->getContentSize().height, one->getContentSize().height * 2);
    EXPECT_LE(l->getTextRect().size.width, 80.0f);
}

TEST_F(Labels, JapaneseWrapsWithoutLeavingATailAlone) {
    // The reset question at the alert's measure: one line too long by two
    // characters. Cut where it is full, "か？" would hang alone on line two.
    const std::string question = "すべての記録を消去しますか？";
    Label* one = Label::createWithSystemFont(question, "Helvetica", 74);
    ASSERT_GT(one->getContentSize().width, 900.0f);
    Label* l = Label::createWithSystemFont(question, "Helvetica", 74, {900, 0}, TextHAlignment::Center);
    ASSERT_TRUE(l->hasTexture());
    EXPECT_LT(l->getContentSize().height, one->getContentSize().height * 2.5f);  // two lines
    const float longest = l->getTextRect().size.width;
    EXPECT_GT(longest, one->getContentSize().width * 0.45f);
    EXPECT_LT(longest, one->getContentSize().width * 0.6f);  // 7 and 7, not 12 and 2
}

TEST_F(Labels, EveryScreenFontNameRendersInk) {
    for (const char* font :
         {"HelveticaNeue", "HelveticaNeue-Bold", "Helvetica", "Helvetica-Bold", "Marker Felt"}) {
        Label* l = Label::createWithSystemFont("Level 12", font, 28);
        ASSERT_TRUE(l->hasTexture()) << font;
        EXPECT_FALSE(l->usesFallbackFont()) << font;
        l->setPosition(160, 100);
        scene->addChild(l);
        h.step();
        EXPECT_GT(inkIn(l), 10) << font;
        l->removeFromParent();
    }
}

TEST_F(Labels, SizeFollowsTextAndWrapping) {
    Label* l = Label::createWithSystemFont("one two three four five six", "Helvetica", 20);
    const Size oneLine = l->getContentSize();
    EXPECT_GT(oneLine.width, 100.0f);
    l->setDimensions(80, 0);
    EXPECT_EQ(l->getContentSize().width, 80.0f);
    EXPECT_GT(l->getContentSize().height, oneLine.height * 2);
    l->setString("");
    EXPECT_FALSE(l->hasTexture());
}

TEST_F(Labels, ColourTintsTheTextWithoutRerendering) {
    Label* l = Label::createWithSystemFont("MMMM", "Helvetica-Bold", 40);
    l->setPosition(160, 100);
    scene->addChild(l);
    l->setColor({0, 0, 0});
    h.step();
    EXPECT_EQ(inkIn(l), 0);
    l->setColor({255, 255, 255});
    h.step();
    EXPECT_GT(inkIn(l), 10);
}

TEST_F(Labels, ShadowDrawsAnOffsetCopy) {
    Label* l = Label::createWithSystemFont("I", "Helvetica-Bold", 60);
    l->setPosition(160, 100);
    l->setColor({0, 0, 0});
    scene->addChild(l);
    h.step();
    EXPECT_EQ(inkIn(l), 0);
    l->enableShadow(Color4B(255, 255, 255, 255), Size(3, -3));
    h.step();
    EXPECT_GT(inkIn(l), 5);
}

// A label keeps its sharpness when the window grows: it is drawn again at
// the new output scale, and so is one made before the change.
TEST(LabelScale, LabelsRenderAgainWhenTheOutputScaleChanges) {
    Director* director = Director::getInstance();
    director->reset();
    ASSERT_TRUE(director->initWithWindow("labels", {200, 300}));
    director->setDesignResolutionSize(200, 300);
    Scene* scene = Scene::create();
    Label* label = Label::createWithSystemFont("Level 12", "Helvetica", 20);
    label->setPosition(100, 150);
    scene->addChild(label);
    director->runWithScene(scene);
    director->mainLoop(0);
    ASSERT_TRUE(label->hasTexture());
    const int before = label->getTexture()->getPixelsHigh();
    const Size size = label->getContentSize();

    SDL_SetWindowSize(director->getRenderer()->window(), 400, 600);
    SDL_PumpEvents();
    director->mainLoop(0);
    ASSERT_FLOAT_EQ(director->getRenderer()->getContentScale(), 2.0f);
    ASSERT_TRUE(label->hasTexture());
    EXPECT_NEAR(label->getTexture()->getPixelsHigh(), 2 * before, 2);
    EXPECT_NEAR(label->getContentSize().width, size.width, 1.5f);  // the same size in design units
    EXPECT_NEAR(label->getContentSize().height, size.height, 1.5f);
    Label* fresh = Label::createWithSystemFont("Level 12", "Helvetica", 20);
    EXPECT_EQ(fresh->getTexture()->getPixelsHigh(), label->getTexture()->getPixelsHigh());
    director->reset();
}

}  // namespace
}  // namespace qz
