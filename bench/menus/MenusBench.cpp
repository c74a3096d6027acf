// Run: build/<dir>/bench/menus/bench_menus
// The frame of the pack list while it scrolls, without raster (draws are
// batched and counted, never sent to SDL): each frame moves the list by a
// step and sweeps it top to bottom and back, so all 15 rows come into view,
// leave it and are reused. Goal: under 0.2 ms a frame. For comparison, the
// same list standing still, and the level select's frame while its pages
// follow a finger.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/Director.h"
#include "engine/drawing/Renderer.h"
#include "engine/drawing/SpriteFrameCache.h"
#include "engine/input/EventDispatcher.h"
#include "engine/nodes/Scene.h"
#include "engine/platform/FileUtils.h"
#include "game/GameManager.h"
#include "scenes/sceneLevelMenu.h"
#include "scenes/scenePlayGameMenu.h"
#include "toolkit/ListViewEx.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A headless engine with the sprite sheet and a throw-away data folder.
class Stage {
  public:
    Stage()
        : data_((std::filesystem::temp_directory_path() / ("qz-bench-menus-" + std::to_string(::getpid())))) {
        qz::FileUtils::getInstance()->setWritablePath(data_.string());
        director_->initHeadless({640, 960});
        qz::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("image/img_common.plist");
        GameManager::getInstance()->setWindowSize({640, 960});
    }
    ~Stage() {
        director_->reset();
        std::error_code ignored;
        std::filesystem::remove_all(data_, ignored);
    }
    void run(qz::Scene* scene) {
        director_->runWithScene(scene);
        director_->mainLoop(0);
        director_->getRenderer()->setRasterEnabled(false);
    }
    qz::Director* director() const { return director_; }

  private:
    std::filesystem::path data_;
    qz::Director* director_ = qz::Director::getInstance();
};

template <typename T>
T* screenOf(qz::Scene* scene) {
    for (qz::Node* child : scene->getChildren()) {
        if (auto* screen = dynamic_cast<T*>(child)) {
            return screen;
        }
    }
    return nullptr;
}

void BM_PackListScrollFrame(benchmark::State& state) {
    Stage stage;
    qz::Scene* scene = scenePlayGameMenu::createScene();
    stage.run(scene);
    ListViewEx* list = screenOf<scenePlayGameMenu>(scene)->getListView();
    const float step = static_cast<float>(state.range(0));
    float offset = 0;
    float direction = 1;
    for (auto _ : state) {
        offset += direction * step;
        if (offset >= list->getMaxOffset() || offset <= 0) {
            direction = -direction;
        }
        list->setContentOffset(offset);
        stage.director()->mainLoop(kFrame);
    }
    state.counters["rows_made"] = static_cast<double>(list->getItemCount());
    state.counters["quads"] = static_cast<double>(stage.director()->getRenderer()->getQuadCount());
}
BENCHMARK(BM_PackListScrollFrame)->Arg(7)->Arg(40)->Unit(benchmark::kMicrosecond);

void BM_PackListStillFrame(benchmark::State& state) {
    Stage stage;
    qz::Scene* scene = scenePlayGameMenu::createScene();
    stage.run(scene);
    for (auto _ : state) {
        stage.director()->mainLoop(kFrame);
    }
}
BENCHMARK(BM_PackListStillFrame)->Unit(benchmark::kMicrosecond);

void BM_LevelSelectDragFrame(benchmark::State& state) {
    Stage stage;
    GameManager::getInstance()->gameNo = 2;  // six pages, 180 tiles
    qz::Scene* scene = sceneLevelMenu::createScene();
    stage.run(scene);
    for (int i = 0; i < 10; ++i) {
        stage.director()->mainLoop(kFrame);  // the pages are built after 0.1 s
    }
    qz::EventDispatcher* input = stage.director()->getEventDispatcher();
    input->touchBegan(0, {300, 500});
    float dx = 0;
    for (auto _ : state) {
        dx = dx > 200 ? 6 : dx + 3;
        input->touchMoved(0, {300 - dx, 500});
        stage.director()->mainLoop(kFrame);
    }
    input->touchCancelled(0, {300 - dx, 500});
}
BENCHMARK(BM_LevelSelectDragFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("QZ_RESOURCES", QZ_BINARY_DIR "/Resources", 0);
    SDL_Init(SDL_INIT_EVENTS | SDL_INIT_TIMER);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    SDL_Quit();
    return 0;
}
