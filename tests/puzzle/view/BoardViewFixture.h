// A headless engine with the shipped sprite sheet, a scene holding a board
// layer at the board centre, and the game manager's geometry for a board
// size: what every test of the board's sprites and layer starts from.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "data/privateInfo.h"
#include "engine/drawing/SpriteFrameCache.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"
#include "engine/platform/FileUtils.h"
#include "game/GameManager.h"
#include "tests/engine/harness/EngineHarness.h"
#include "tests/platform/PlatformSandbox.h"

namespace boardview_test {

inline std::string resourcesDir() {
    const char* env = std::getenv("QZ_RESOURCES");
    return env != nullptr && *env != '\0' ? std::string(env) : std::string(QZ_BINARY_DIR) + "/Resources";
}

inline std::string screenshotPath(const std::string& name) {
    const std::string dir = std::string(QZ_BINARY_DIR) + "/screenshots/";
    std::filesystem::create_directories(dir);
    return dir + name;
}

inline bool near(float a, float b, float tolerance = 1e-3f) {
    return std::fabs(a - b) <= tolerance;
}

class BoardViewFixture : public ::testing::Test {
  protected:
    static constexpr float kWidth = 640.0f;
    static constexpr float kHeight = 960.0f;

    BoardViewFixture() = default;
    // A window of `frame` pixels showing the design area, as on a large
    // screen.
    explicit BoardViewFixture(const qz::Size& frame) : harness{frame, {kWidth, kHeight}} {}

    void SetUp() override {
        ASSERT_TRUE(harness.ok());
        *privateInfo::sharedInfo() = privateInfo(privateInfo::kNoLoad);
        qz::FileUtils::getInstance()->addSearchPath(resourcesDir(), true);
        qz::SpriteFrameCache::getInstance()->removeSpriteFrames();
        ASSERT_TRUE(qz::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("image/img_common.plist"));
        game = GameManager::getInstance();
        game->setWindowSize({kWidth, kHeight});
        game->setGameBoardPos();
        game->gameMode = 0;
        scene = qz::Scene::create();
        harness.runScene(scene);
    }
    void TearDown() override { qz::SpriteFrameCache::getInstance()->removeSpriteFrames(); }

    // A plain layer where the game scene puts the board.
    qz::Layer* addBoardLayer(int size) {
        game->setCellSize(size);
        qz::Layer* layer = qz::Layer::create();
        layer->setPosition(kWidth / 2, game->boardCenterY);
        scene->addChild(layer, 100);
        return layer;
    }

    // Player files and settings go to a fresh directory, never the player's.
    qz::testing::PlatformSandbox sandbox;
    qz::testing::EngineHarness harness{{kWidth, kHeight}};
    GameManager* game = nullptr;
    qz::Scene* scene = nullptr;
};

}  // namespace boardview_test
