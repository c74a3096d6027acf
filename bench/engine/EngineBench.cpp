// Run: build/<dir>/bench/engine/bench_engine
// Reports per benchmark the median and 99th percentile frame time (ms) and,
// for the engine's frame, the C++ allocations per unchanged frame.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/Types.h"
#include "engine/drawing/Renderer.h"
#include "engine/drawing/Texture2D.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/text/Label.h"

namespace {

// Counts calls to operator new in the whole process, on whichever thread they run. Code that wants
// a figure for one stretch reads it before and after and takes the difference; nothing resets it.
std::atomic<long> gAllocations{0};

}  // namespace

// Counting replacements of the global allocation functions. GCC mistakes
// the malloc/free pairing inside them for a mismatch.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    // Relaxed order is enough because only the total matters; no other data is published through
    // this counter.
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    // malloc may answer a zero-byte request with null, which would be taken for exhaustion here,
    // so a request for 0 asks for 1 byte.
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
// The sized form has to be replaced along with the plain one, so that memory from the malloc above
// goes back through free whichever form the compiler calls.
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace qz {
namespace {

constexpr int kSprites = 400;
constexpr int kLabels = 50;
const Size kFrame{640, 1136};

// A 256 x 256 atlas texture cut into 16 frames of 64 x 64.
Texture2D* makeAtlas() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, SDL_PIXELFORMAT_RGBA32);
    auto* px = static_cast<Uint32*>(s->pixels);
    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 256; ++x) {
            // Offsets from the centre of the 64 x 64 cell, from -32 to 31. Pixels less than 30
            // away (squared distance under 900) are opaque, the others 0, fully transparent, so
            // each frame is a disc with blended surroundings.
            const int dx = x % 64 - 32, dy = y % 64 - 32;
            px[y * 256 + x] =
                dx * dx + dy * dy < 900 ? SDL_MapRGBA(s->format, Uint8(x), Uint8(y), Uint8(255 - x), 255) : 0;
        }
    }
    Texture2D* t = Texture2D::createWithSurface(s);
    SDL_FreeSurface(s);
    return t;
}

// The scene of a busy screen: a backdrop, 400 sprites in a grid, 50 labels.
void buildScene() {
    Director* d = Director::getInstance();
    d->reset();
    d->initHeadless(kFrame);
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B(30, 30, 50, 255)));
    Texture2D* atlas = makeAtlas();
    for (int i = 0; i < kSprites; ++i) {
        // Frames run row by row through the 4 x 4 atlas: sprite 21 takes f = 5, column 1 and row
        // 1, so its region starts at (64, 64).
        const int f = i % 16;
        Sprite* s = Sprite::createWithTexture(atlas, Rect(float(f % 4) * 64, float(f / 4) * 64, 64, 64));
        // Twenty columns: the last sprite, 399, lands at (590, 990), still inside the 640 x 1136
        // frame. A larger kSprites adds rows upwards and soon leaves it.
        s->setPosition(float(20 + (i % 20) * 30), float(40 + (i / 20) * 50));
        s->setScale(0.6f);
        s->setRotation(float(i % 7) * 10.0f);
        scene->addChild(s, 1);
    }
    for (int i = 0; i < kLabels; ++i) {
        Label* l = Label::createWithSystemFont("label " + std::to_string(i), "HelveticaNeue", 24);
        l->setPosition(float(80 + (i % 5) * 120), float(60 + (i / 5) * 100));
        scene->addChild(l, 2);
    }
    d->runWithScene(scene);
    d->mainLoop(0.0f);
}

// Sorts the caller's samples in place, so their time order is lost. With 200 samples the median is
// entry 100, the upper of the middle two, and the 99th percentile is entry 198.
void report(benchmark::State& state, std::vector<double>& ms) {
    if (ms.empty()) {
        return;
    }
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
}

template <typename F>
void timeFrames(benchmark::State& state, F frame) {
    std::vector<double> ms;
    // Reserved before the loop so that storing samples seldom has to grow the vector between
    // frames.
    ms.reserve(100000);
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        frame();
        const auto t1 = std::chrono::steady_clock::now();
        ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    }
    report(state, ms);
}

void BM_EngineFrame(benchmark::State& state) {
    buildScene();
    Director* d = Director::getInstance();
    d->mainLoop(1.0f / 60.0f);  // warm: buffers reach their size
    long frames = 0, allocations = 0;
    timeFrames(state, [&] {
        // The count is taken right around mainLoop, which keeps the sample vector and the
        // benchmark library out of allocs_per_frame.
        const long before = gAllocations.load(std::memory_order_relaxed);
        d->mainLoop(1.0f / 60.0f);
        allocations += gAllocations.load(std::memory_order_relaxed) - before;
        ++frames;
    });
    state.counters["allocs_per_frame"] = double(allocations) / double(std::max(1L, frames));
    state.counters["draw_calls"] = double(d->getRenderer()->getDrawCallCount());
    d->reset();
}

// The engine's own work: scheduler, actions, tree walk, transforms and
// batching, with the SDL raster switched off.
void BM_EngineUpdateAndTraversal(benchmark::State& state) {
    buildScene();
    Director* d = Director::getInstance();
    d->getRenderer()->setRasterEnabled(false);
    d->mainLoop(1.0f / 60.0f);
    timeFrames(state, [&] { d->mainLoop(1.0f / 60.0f); });
    // Restored before the teardown, so that no later run depends on initHeadless to switch the
    // raster on again.
    d->getRenderer()->setRasterEnabled(true);
    d->reset();
}

// The same SDL calls the engine makes for that scene (clear, one geometry
// call per batch, present), with the vertices computed once beforehand.
void BM_HandWrittenSdlLoop(benchmark::State& state) {
    buildScene();
    Director* d = Director::getInstance();
    Renderer* r = d->getRenderer();
    SDL_Renderer* sdl = r->sdl();
    struct Batch {
        SDL_Texture* texture;
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
    };
    std::vector<Batch> batches;
    auto quadOf = [&](Node* n, SDL_Texture* tex, const Rect& local, const Rect& region, int tw, int th,
                      const Color4B& c) {
        // Only neighbouring quads with the same texture share a batch. A texture that comes back
        // after another one starts a new batch, which keeps the drawing order.
        if (batches.empty() || batches.back().texture != tex) {
            batches.push_back({tex, {}, {}});
        }
        Batch& b = batches.back();
        const AffineTransform w = n->getNodeToWorldTransform();
        const Vec2 corners[4] = {{local.getMinX(), local.getMinY()},
                                 {local.getMaxX(), local.getMinY()},
                                 {local.getMinX(), local.getMaxY()},
                                 {local.getMaxX(), local.getMaxY()}};
        const float l = region.getMinX() / float(tw), rr = region.getMaxX() / float(tw);
        const float t = region.getMinY() / float(th), bt = region.getMaxY() / float(th);
        // Texture v grows downwards while the corners start at the bottom, so the lower corners
        // take bt. For the region at (64, 64) in the 256-pixel atlas, u and v both run from 0.25
        // to 0.5.
        const SDL_FPoint uv[4] = {{l, bt}, {rr, bt}, {l, t}, {rr, t}};
        const int base = int(b.vertices.size());
        for (int i = 0; i < 4; ++i) {
            const Vec2 p = w.apply(corners[i]);
            // World y grows upwards and SDL's downwards, hence the flip against the frame height.
            b.vertices.push_back({{p.x, kFrame.height - p.y}, {c.r, c.g, c.b, c.a}, uv[i]});
        }
        // Two triangles sharing the edge between corners 1 and 2. Indices count within the batch:
        // its second quad has base 4 and adds 4, 5, 6, 5, 7, 6.
        for (int k : {0, 1, 2, 1, 3, 2}) {
            b.indices.push_back(base + k);
        }
    };
    for (Node* n : d->getRunningScene()->getChildren()) {
        if (auto* s = dynamic_cast<Sprite*>(n)) {
            quadOf(n, s->getTexture()->getSDLTexture(), Rect(0, 0, 64, 64), s->getTextureRect(), 256, 256,
                   {255, 255, 255, 255});
        } else if (auto* lab = dynamic_cast<Label*>(n)) {
            Texture2D* t = lab->getTexture();
            quadOf(n, t->getSDLTexture(), lab->getTextRect(),
                   Rect(0, 0, float(t->getPixelsWide()), float(t->getPixelsHigh())), t->getPixelsWide(),
                   t->getPixelsHigh(), {255, 255, 255, 255});
        } else {
            // Any child that is neither sprite nor label is taken for the backdrop: a full-frame
            // quad without texture, its colour repeated from buildScene. The 1 x 1 region only
            // keeps the division by texture size valid.
            quadOf(n, nullptr, Rect(0, 0, kFrame.width, kFrame.height), Rect(0, 0, 1, 1), 1, 1,
                   {30, 30, 50, 255});
        }
    }
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
    timeFrames(state, [&] {
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
        SDL_RenderClear(sdl);
        for (const Batch& b : batches) {
            SDL_RenderGeometry(sdl, b.texture, b.vertices.data(), int(b.vertices.size()), b.indices.data(),
                               int(b.indices.size()));
        }
        SDL_RenderPresent(sdl);
    });
    state.counters["draw_calls"] = double(batches.size());
    // The batches hold raw texture pointers taken from the scene's nodes, so the scene is torn
    // down only after the last timed frame.
    d->reset();
}

BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_HandWrittenSdlLoop)->Unit(benchmark::kMillisecond)->MinTime(2.0);
// The unit applies to the library's own time columns; the median_ms and p99_ms counters stay in
// milliseconds here too.
BENCHMARK(BM_EngineUpdateAndTraversal)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

}  // namespace
}  // namespace qz

BENCHMARK_MAIN();
