// What the tests of the game scene and its popups start from: a headless
// engine with the shipped sprite sheet and string files, the player's files
// in a sandbox, a level file of simple winding boards for every page the
// tests visit, and helpers that open the scene and draw a level by touches.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "CommonSrc3/_common/LocalizeManager.h"
#include "CommonSrc3/_common/PlatformManager.h"
#include "data/AESCrypt.h"
#include "data/gameDataDatabaseManager.h"
#include "data/newUserDatabaseManager.h"
#include "data/privateInfo.h"
#include "engine/Director.h"
#include "engine/drawing/SpriteFrameCache.h"
#include "engine/nodes/Scene.h"
#include "engine/platform/FileUtils.h"
#include "game/GameManager.h"
#include "game/catalog/GameInfo.h"
#include "popups/_basePopupLayer.h"
#include "popups/popupAlert.h"
#include "popups/popupBaseLayer.h"
#include "popups/popupLayerClear.h"
#include "popups/toastMgr.h"
#include "puzzle/LevelRowChoice.h"
#include "puzzle/PlayState.h"
#include "puzzle/view/layerCells.h"
#include "scenes/sceneGame.h"
#include "tests/engine/harness/EngineHarness.h"
#include "tests/fixtures/LevelFileFixture.h"
#include "tests/platform/PlatformSandbox.h"

namespace gamescene_test {

inline std::string resourcesDir() {
    const char* env = std::getenv("QZ_RESOURCES");
    return env != nullptr && *env != '\0' ? std::string(env) : std::string(QZ_BINARY_DIR) + "/Resources";
}

inline std::string screenshotPath(const std::string& name) {
    const std::string dir = std::string(QZ_BINARY_DIR) + "/screenshots/";
    std::filesystem::create_directories(dir);
    return dir + name;
}

// An n x n board whose line winds row by row from the bottom left corner:
// right along row 0, up, left along row 1, and so on. Balls 1 to 3 lie on
// the line at its start, near its middle and at its end.
struct WindingLevel {
    std::string data;
    std::string data2;
    std::string solution;
    std::vector<TCELLPOS> cells;  // the line, cell by cell
};

inline WindingLevel windingLevel(int n) {
    WindingLevel level;
    for (int y = 0; y < n; ++y) {
        for (int i = 0; i < n; ++i) {
            level.cells.push_back({y % 2 == 0 ? i : n - 1 - i, y});
        }
    }
    for (std::size_t i = 1; i < level.cells.size(); ++i) {
        const TCELLPOS a = level.cells[i - 1];
        const TCELLPOS b = level.cells[i];
        level.solution += b.x > a.x ? '1' : b.x < a.x ? '2' : '3';
    }
    std::vector<int> ball(static_cast<std::size_t>(n * n), 0);
    auto put = [&](std::size_t along, int number) {
        const TCELLPOS c = level.cells[along];
        ball[static_cast<std::size_t>(c.x * n + c.y)] = number;
    };
    put(0, 1);
    put(level.cells.size() / 2 + 1, 2);
    put(level.cells.size() - 1, 3);
    for (int value : ball) {
        level.data2 += static_cast<char>('0' + value / 10);
        level.data2 += static_cast<char>('0' + value % 10);
    }
    level.data = "000000" + level.solution;
    return level;
}

struct Place {
    int pack;
    int page;
    int level;
};

class GameSceneFixture : public ::testing::Test {
  protected:
    static constexpr float kWidth = 640.0f;
    static constexpr float kHeight = 960.0f;

    void SetUp() override {
        ASSERT_TRUE(harness.ok());
        *privateInfo::sharedInfo() = privateInfo(privateInfo::kNoLoad);
        qz::FileUtils::getInstance()->addSearchPath(resourcesDir(), true);
        qz::SpriteFrameCache::getInstance()->removeSpriteFrames();
        ASSERT_TRUE(qz::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("image/img_common.plist"));
        LocalizeManager::getInstance()->setSelectLanguage(LANGUAGE_ENGLISH);
        game = GameManager::getInstance();
        game->setWindowSize({kWidth, kHeight});
        game->setGameBoardPos();
        game->newPerfect = false;
        toastMgr::getInstance()->clear();

        std::vector<LevelRow> rows;
        for (const Place& p : places()) {
            const int n = getPageBoardSize(p.pack, p.page);
            const WindingLevel level = windingLevel(n);
            rows.push_back({n, getLevelRowNum(p.pack, p.page, p.level), level.data, level.data2});
        }
        for (int n = 4; n <= 8; ++n) {
            const WindingLevel level = windingLevel(n);
            for (int num = 1; num <= timeAttackRowCount(n); ++num) {
                if (std::none_of(rows.begin(), rows.end(),
                                 [&](const LevelRow& r) { return r.gtype == n && r.num == num; })) {
                    rows.push_back({n, num, level.data, level.data2});
                }
            }
        }
        ASSERT_TRUE(writeLevelFile(files.resourceDir() + gameDataDatabaseManager::kLevelFileName, rows,
                                   appPassphrase()));
        gameDataDatabaseManager::setFileAccess(&files);
        gameDataDatabaseManager::sharedManager()->init();
        newUserDatabaseManager::sharedManager()->init();
        std::fill(std::begin(levelType), std::end(levelType), static_cast<signed char>(0));
    }

    void TearDown() override {
        PlatformManager::getInstance()->setNetworkAvailable(false);
        qz::Director::getInstance()->reset();
        toastMgr::getInstance()->clear();
        popupBaseLayer::gameMenuOwner = nullptr;
        LocalizeManager::getInstance()->setSelectLanguage(LANGUAGE_ENGLISH);
        GameManager* manager = GameManager::getInstance();
        if (manager->backEffect != nullptr) {
            manager->backEffect->removeFromParentAndCleanup(true);
            manager->backEffect->release();
            manager->backEffect = nullptr;
        }
        gameDataDatabaseManager::setFileAccess(nullptr);
        gameDataDatabaseManager::sharedManager()->init();
        qz::SpriteFrameCache::getInstance()->removeSpriteFrames();
    }

    // The engine as after a new start within one test: no scene, no
    // popups, the sprite sheet loaded again.
    void restartEngine() {
        GameManager* manager = GameManager::getInstance();
        if (manager->backEffect != nullptr) {
            manager->backEffect->removeFromParentAndCleanup(true);
            manager->backEffect->release();
            manager->backEffect = nullptr;
        }
        qz::Director* director = qz::Director::getInstance();
        director->reset();
        ASSERT_TRUE(director->initHeadless({kWidth, kHeight}));
        director->setDesignResolutionSize(kWidth, kHeight);
        ASSERT_TRUE(qz::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("image/img_common.plist"));
    }

    // The levels the tests play; every other regular level has no row.
    static std::vector<Place> places() {
        return {{0, 0, 0}, {0, 0, 1},  {0, 0, 29}, {0, 1, 0},  {0, 1, 29}, {0, 2, 0},
                {0, 3, 0}, {2, 5, 29}, {2, 0, 0},  {13, 0, 0}, {1, 0, 0}};
    }

    // Regular play at a level, as the level select leaves the play state.
    void playRegular(int pack, int page, int level) {
        game->gameMode = kGameModeRegular;
        game->gameNo = pack;
        game->pageNo = page;
        game->levelNo = level;
        game->setCellSize(getPageBoardSize(pack, page));
        game->makeLevelLock();
    }

    // The game scene running, its board grown in and open for play.
    sceneGame* openScene() {
        qz::Scene* scene = sceneGame::createScene();
        EXPECT_NE(scene, nullptr);
        harness.runScene(scene);
        sceneGame* screen = sceneGame::_this;
        EXPECT_NE(screen, nullptr);
        waitForBoard();
        return screen;
    }

    void waitForBoard() {
        for (int frame = 0; frame < 60; ++frame) {
            layerCells* board = sceneGame::_this != nullptr ? sceneGame::_this->getBoardLayer() : nullptr;
            if (board != nullptr && board->isStarted()) {
                return;
            }
            harness.step();
        }
        ADD_FAILURE() << "the board never opened";
    }

    qz::Vec2 at(TCELLPOS cell) const {
        return game->getScreenPos(cell) + qz::Vec2(game->boardCenterX, game->boardCenterY);
    }
    // A node's centre in design coordinates.
    static qz::Vec2 centreOf(const qz::Node* node) {
        const qz::Size size = node->getContentSize();
        return node->convertToWorldSpace({size.width / 2, size.height / 2});
    }

    // Draws the winding line of the board size, cell by cell; with
    // `takeBack` one step is taken back and redone on the way.
    void drawLevel(bool takeBack = false, std::size_t upTo = 0) {
        const WindingLevel level = windingLevel(game->cellCount);
        const std::size_t end = upTo == 0 ? level.cells.size() : upTo;
        harness.touchDown(at(level.cells[0]));
        for (std::size_t i = 1; i < end; ++i) {
            harness.advance(0.05f);
            harness.touchMove(at(level.cells[i]));
            if (takeBack && i == 3) {
                harness.touchMove(at(level.cells[i - 1]));
                harness.touchMove(at(level.cells[i]));
            }
        }
        harness.touchUp(at(level.cells[end - 1]));
    }

    // The clear popup once it has popped in, or null.
    popupLayerClear* clearPopup() {
        harness.advance(0.3f);
        for (_basePopupLayer* popup : _basePopupLayer::_queuePopupLayer) {
            if (auto* clear = dynamic_cast<popupLayerClear*>(popup)) {
                return clear;
            }
        }
        return nullptr;
    }
    popupAlert* openAlert() const {
        for (_basePopupLayer* popup : _basePopupLayer::_queuePopupLayer) {
            if (auto* alert = dynamic_cast<popupAlert*>(popup)) {
                return alert;
            }
        }
        return nullptr;
    }

    qz::testing::PlatformSandbox sandbox;
    qz::testing::EngineHarness harness{{kWidth, kHeight}};
    TempFileAccess files;
    GameManager* game = nullptr;
};

}  // namespace gamescene_test
