/*
 * Collects quads in shared vertex and index buffers and hands them to SDL in batches, along one of
 * two paths. The draw methods all end in drawTexturedQuad, where batch() decides whether a quad
 * joins the current run. Outside a recording, flush() sends the run to SDL at once and empties the
 * buffers; inside one it only closes the run, and commitFrame() later compares the runs with the
 * copy of the frame last shown. Opening a target or reading the output commits a recording early,
 * and the rest of that frame takes the direct path.
 */
#include "engine/drawing/Renderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/drawing/RasterThreads.h"
#include "engine/drawing/Texture2D.h"

namespace qz {

namespace {

SDL_BlendMode toSdl(BlendMode blend) {
    switch (blend) {
        case BlendMode::Additive:
            return SDL_BLENDMODE_ADD;
        case BlendMode::None:
            return SDL_BLENDMODE_NONE;
        case BlendMode::Alpha:
            break;
    }
    return SDL_BLENDMODE_BLEND;
}

// A plain quad takes 4 vertices and 6 indices, so the buffers start with room for 16,384 and
// 24,576. A turned quad takes 5 and 12; the vectors grow when the room runs out.
constexpr std::size_t kReservedQuads = 4096;
unsigned gGeneration = 1;
unsigned gTextureChanges = 0;

double secondsSince(Uint64 then) {
    return static_cast<double>(SDL_GetPerformanceCounter() - then) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

// Compares bytes, which works because the floats and colour bytes of SDL_Vertex leave no padding
// between them. It is stricter than comparing floats: 0.0 and -0.0 count as different, which at
// worst costs a redraw.
bool sameVertex(const SDL_Vertex& a, const SDL_Vertex& b) {
    return std::memcmp(&a, &b, sizeof(SDL_Vertex)) == 0;
}

}  // namespace

Renderer::~Renderer() {
    shutdown();
}

bool Renderer::initHeadless(int width, int height) {
    shutdown();
    if (width <= 0 || height <= 0) {
        return false;
    }
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface_ == nullptr) {
        return false;
    }
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (renderer_ == nullptr) {
        shutdown();
        return false;
    }
    vertices_.reserve(kReservedQuads * 4);
    indices_.reserve(kReservedQuads * 6);
    // The design size equals the output until a caller sets another. This comes after the renderer
    // is made, because it also applies the viewport to it.
    setDesignSize({static_cast<float>(width), static_cast<float>(height)});
    return true;
}

bool Renderer::initWindow(const std::string& title, int width, int height, int x, int y) {
    shutdown();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return false;
    }
    window_ =
        SDL_CreateWindow(title.c_str(), x, y, width, height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window_ == nullptr) {
        return false;
    }
#ifndef __EMSCRIPTEN__
    // HiDPI output can have more pixels than the window has screen units, and the rasteriser works
    // on pixels: 1280×720 at a factor of 2 is 3,686,400 pixels, which asks for three threads. The
    // count has to be in the environment before SDL_CreateRenderer may load the driver that reads
    // it.
    int pixelsWide = width;
    int pixelsHigh = height;
    SDL_GetWindowSizeInPixels(window_, &pixelsWide, &pixelsHigh);
    adviseSoftwareRasterThreads(static_cast<long long>(pixelsWide) * pixelsHigh);
#endif
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (renderer_ == nullptr) {
        // No GPU driver (a virtual display): draw in software instead.
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (renderer_ == nullptr) {
        shutdown();
        return false;
    }
    vertices_.reserve(kReservedQuads * 4);
    indices_.reserve(kReservedQuads * 6);
    setDesignSize({static_cast<float>(width), static_cast<float>(height)});
    return true;
}

unsigned Renderer::generation() {
    return gGeneration;
}

// Can be called in any state, since each handle is tested and then nulled; both init methods start
// with it and use it to undo a half-finished start. The renderer goes before the window or surface
// it draws on. Destroying it also frees its textures, hence the new generation, and the texture
// pointers kept in the batches are dropped with them.
void Renderer::shutdown() {
    if (renderer_ != nullptr) {
        SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
        ++gGeneration;
    }
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    if (surface_ != nullptr) {
        SDL_FreeSurface(surface_);
        surface_ = nullptr;
    }
    vertices_.clear();
    indices_.clear();
    batchTexture_ = nullptr;
    recording_ = false;
    inTarget_ = false;
    forceNext_ = true;
    batches_.clear();
    shownBatches_.clear();
    shownVertices_.clear();
    shownIndices_.clear();
}

void Renderer::noteTextureChange() {
    ++gTextureChanges;
}

void Renderer::setDrawOnDemand(bool on) {
    onDemand_ = on;
    // Frames drawn directly do not update the shown copy, so after a switch it may not match the
    // screen and cannot be compared against.
    forceNext_ = true;
}

// Takes effect at the next quad: batch() starts a new run when this flag differs from the run's
// own, so ambient and ordinary quads never share a batch, even with the same texture and blend
// mode.
void Renderer::beginAmbient() {
    ambient_ = true;
}

void Renderer::endAmbient() {
    ambient_ = false;
}

double Renderer::secondsToAmbientFrame() const {
    // With the default interval of 0.0625 s and a frame shown 0.02 s ago this gives 0.0425 s; once
    // the interval has passed it stays at 0.
    return std::max(0.0, ambientInterval_ - secondsSince(lastShownAt_));
}

// Records the quads added since the last close as one batch and moves the start marks to the end
// of the buffers. An empty run adds no batch, so closing twice in a row is harmless.
void Renderer::closeBatch() {
    if (indices_.size() > batchStartIndex_) {
        batches_.push_back(
            Batch{batchTexture_, batchBlend_, batchAmbient_, static_cast<int>(batchStartVertex_),
                  static_cast<int>(vertices_.size() - batchStartVertex_), static_cast<int>(batchStartIndex_),
                  static_cast<int>(indices_.size() - batchStartIndex_)});
        ++drawCalls_;
    }
    batchStartVertex_ = vertices_.size();
    batchStartIndex_ = indices_.size();
}

void Renderer::submit(const Batch& b) {
    const SDL_BlendMode mode = toSdl(b.blend);
    if (b.texture != nullptr) {
        SDL_SetTextureBlendMode(b.texture, mode);
    } else {
        SDL_SetRenderDrawBlendMode(renderer_, mode);
    }
    // Indices count from the start of the whole vertex buffer, so the full buffer is passed and
    // only the index range is narrowed to this batch.
    SDL_RenderGeometry(renderer_, b.texture, vertices_.data(), static_cast<int>(vertices_.size()),
                       indices_.data() + b.firstIndex, b.indexCount);
}

// Both batches must have the same vertex count; commitFrame checks that first. The comparison is
// with the frame last shown, not the last one recorded, so slow drift adds up: at 0.2 pixels a
// frame, the third frame is 0.6 away and counts. `moved` is set by the smallest difference and
// never cleared here, so one flag can serve several batches.
bool Renderer::ambientMovedVisibly(const Batch& now, const Batch& shown, bool& moved) const {
    for (int i = 0; i < now.vertexCount; ++i) {
        const SDL_Vertex& a = vertices_[static_cast<std::size_t>(now.firstVertex + i)];
        const SDL_Vertex& b = shownVertices_[static_cast<std::size_t>(shown.firstVertex + i)];
        if (sameVertex(a, b)) {
            continue;
        }
        moved = true;
        if (std::fabs(a.position.x - b.position.x) >= kVisibleMove ||
            std::fabs(a.position.y - b.position.y) >= kVisibleMove ||
            std::abs(a.color.r - b.color.r) >= kVisibleColourStep ||
            std::abs(a.color.g - b.color.g) >= kVisibleColourStep ||
            std::abs(a.color.b - b.color.b) >= kVisibleColourStep ||
            std::abs(a.color.a - b.color.a) >= kVisibleColourStep || a.tex_coord.x != b.tex_coord.x ||
            a.tex_coord.y != b.tex_coord.y) {
            return true;
        }
    }
    return false;
}

Renderer::FrameResult Renderer::commitFrame(bool force) {
    closeBatch();
    recording_ = false;
    const SDL_Rect area = getDesignPixelRect();
    // Cheap reasons for a redraw come first. The batch counts must be equal before the loop below
    // may index both lists with the same i.
    bool changed = force || forceNext_ || shownTextureChanges_ != gTextureChanges ||
                   SDL_RectEquals(&area, &shownArea_) == SDL_FALSE ||
                   std::memcmp(&clear_, &shownClear_, sizeof(Color4B)) != 0 ||
                   batches_.size() != shownBatches_.size();
    bool ambientVisible = false;
    bool ambientMoved = false;
    for (std::size_t i = 0; !changed && i < batches_.size(); ++i) {
        const Batch& a = batches_[i];
        const Batch& b = shownBatches_[i];
        if (a.texture != b.texture || a.blend != b.blend || a.ambient != b.ambient) {
            changed = true;
        } else if (a.vertexCount != b.vertexCount || a.indexCount != b.indexCount) {
            // A particle born or gone is a visible move of the ambient draws.
            ambientVisible = ambientVisible || a.ambient;
            ambientMoved = ambientMoved || a.ambient;
            changed = !a.ambient;
        } else if (a.ambient) {
            // The call stands left of the || so that it runs even when an earlier batch was
            // already visible; otherwise its update of ambientMoved would be skipped.
            ambientVisible = ambientMovedVisibly(a, b, ambientMoved) || ambientVisible;
        } else {
            for (int k = 0; !changed && k < a.vertexCount; ++k) {
                changed = !sameVertex(vertices_[static_cast<std::size_t>(a.firstVertex + k)],
                                      shownVertices_[static_cast<std::size_t>(b.firstVertex + k)]);
            }
            for (int k = 0; !changed && k < a.indexCount; ++k) {
                // Indices are compared relative to their batch's first vertex, because an ambient
                // batch earlier in the frame may have changed size. If it grew from 8 to 12
                // vertices, index 9 of the next batch becomes 13, yet 9 - 8 and 13 - 12 are both 1
                // and the batch counts as unchanged.
                changed = indices_[static_cast<std::size_t>(a.firstIndex + k)] - a.firstVertex !=
                          shownIndices_[static_cast<std::size_t>(b.firstIndex + k)] - b.firstVertex;
            }
        }
    }
    FrameResult result = FrameResult::Unchanged;
    if (changed) {
        result = FrameResult::Drawn;
    } else if (ambientVisible && secondsSince(lastShownAt_) >= ambientInterval_) {
        // An ambient change that is too small or too early leaves the shown copy alone, so the
        // distance keeps growing until a later frame passes both tests.
        result = FrameResult::AmbientDrawn;
    } else if (ambientMoved) {
        result = FrameResult::AmbientWaiting;
    }
    lastResult_ = result;
    frameShown_ = result == FrameResult::Drawn || result == FrameResult::AmbientDrawn;
    if (frameShown_) {
        if (raster_) {
            SDL_SetRenderDrawColor(renderer_, clear_.r, clear_.g, clear_.b, clear_.a);
            SDL_RenderClear(renderer_);
            for (const Batch& b : batches_) {
                submit(b);
            }
        }
        // Swapped only after submit() has read the buffers. Swapping instead of copying lets the
        // two sets trade places from frame to frame and keep their capacity; the clears below then
        // empty what was the previous shown frame.
        shownBatches_.swap(batches_);
        shownVertices_.swap(vertices_);
        shownIndices_.swap(indices_);
        shownArea_ = area;
        shownClear_ = clear_;
        shownTextureChanges_ = gTextureChanges;
        lastShownAt_ = SDL_GetPerformanceCounter();
        forceNext_ = false;
        ++shownFrames_;
    }
    batches_.clear();
    vertices_.clear();
    indices_.clear();
    batchStartVertex_ = 0;
    batchStartIndex_ = 0;
    return result;
}

void Renderer::setDesignSize(const Size& design) {
    design_ = design;
    // Inside a target the mapping belongs to the target; endTarget applies the new design size
    // when it returns to the window.
    if (!inTarget_) {
        applyDesignViewport();
    }
}

void Renderer::applyDesignViewport() {
    flipHeight_ = design_.height;
    visible_ = design_;
    // inTarget_ must be false by now, or getContentScale would just return the old windowScale_.
    windowScale_ = getContentScale();
    scaleX_ = scaleY_ = windowScale_;
    if (renderer_ == nullptr) {
        return;
    }
    // The design area maps onto whole output pixels, each axis scaled to
    // fill them (the two scales differ by less than a pixel over the area),
    // and the viewport clips to it and keeps the bars black.
    const SDL_Rect area = getDesignPixelRect();
    // With a 640×960 design on 1366×769 output, the area is 512×769 pixels, so scaleX_ is 0.8 and
    // scaleY_ about 0.801. The test also keeps a zero design side out of the division.
    if (area.w > 0 && area.h > 0) {
        scaleX_ = static_cast<float>(area.w) / design_.width;
        scaleY_ = static_cast<float>(area.h) / design_.height;
    }
    SDL_RenderSetLogicalSize(renderer_, 0, 0);
    SDL_RenderSetScale(renderer_, 1.0f, 1.0f);
    SDL_RenderSetViewport(renderer_, &area);
}

Size Renderer::getFrameSize() const {
    if (surface_ != nullptr) {
        return {static_cast<float>(surface_->w), static_cast<float>(surface_->h)};
    }
    if (window_ != nullptr) {
        int w = 0, h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        return {static_cast<float>(w), static_cast<float>(h)};
    }
    return {};
}

Size Renderer::getOutputSize() const {
    if (renderer_ == nullptr) {
        return {};
    }
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

float Renderer::getContentScale() const {
    // While a target is set, SDL reports the target's size as the output size, so the scale saved
    // for the window is used instead.
    if (inTarget_) {
        return windowScale_;
    }
    const Size out = getOutputSize();
    if (design_.width <= 0 || design_.height <= 0 || out.width <= 0) {
        return 1.0f;
    }
    // The smaller ratio makes the whole design area fit: 640×960 on 1920×1080 gives min(3, 1.125)
    // = 1.125.
    return std::min(out.width / design_.width, out.height / design_.height);
}

void Renderer::toggleFullscreen() {
    if (window_ == nullptr) {
        return;
    }
    // The desktop flag contains the plain fullscreen bit, so either kind of fullscreen counts and
    // is left again.
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void Renderer::beginFrame(const Color4B& clear) {
    drawCalls_ = 0;
    quads_ = 0;
    if (renderer_ == nullptr) {
        return;
    }
    // Done each frame so that a resized output is picked up before the first quad is converted to
    // pixels.
    applyDesignViewport();
    frameShown_ = false;
    if (onDemand_ && !inTarget_) {
        // The frame is kept and drawn at its end, if it changed.
        recording_ = true;
        clear_ = clear;
        vertices_.clear();
        indices_.clear();
        batches_.clear();
        batchStartVertex_ = 0;
        batchStartIndex_ = 0;
        batchTexture_ = nullptr;
        ambient_ = false;
        return;
    }
    if (raster_) {
        SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
        SDL_RenderClear(renderer_);
    }
}

void Renderer::batch(SDL_Texture* texture, BlendMode blend) {
    if (texture != batchTexture_ || blend != batchBlend_ || ambient_ != batchAmbient_) {
        // The old run must be flushed before the fields change, since flush() and closeBatch()
        // read its texture and blend mode from them.
        flush();
        batchTexture_ = texture;
        batchBlend_ = blend;
        batchAmbient_ = ambient_;
    }
}

void Renderer::flush() {
    if (recording_) {
        closeBatch();
        return;
    }
    // On the direct path the buffers hold just the current run. With raster off it is still
    // counted and emptied, only the SDL calls are left out.
    if (indices_.empty() || renderer_ == nullptr) {
        vertices_.clear();
        indices_.clear();
        return;
    }
    if (raster_) {
        const SDL_BlendMode mode = toSdl(batchBlend_);
        if (batchTexture_ != nullptr) {
            SDL_SetTextureBlendMode(batchTexture_, mode);
        } else {
            SDL_SetRenderDrawBlendMode(renderer_, mode);
        }
        SDL_RenderGeometry(renderer_, batchTexture_, vertices_.data(), static_cast<int>(vertices_.size()),
                           indices_.data(), static_cast<int>(indices_.size()));
    }
    ++drawCalls_;
    vertices_.clear();  // keeps the capacity
    indices_.clear();
}

void Renderer::drawTexturedQuad(Texture2D* texture, const AffineTransform& world, const Vec2 corners[4],
                                const Vec2 uv[4], const Color4B& color, BlendMode blend) {
    if (renderer_ == nullptr || color.a == 0) {
        return;
    }
    SDL_Texture* sdlTexture = texture != nullptr ? texture->getSDLTexture() : nullptr;
    batch(sdlTexture, blend);
    // Read after batch(), which may have emptied the buffers. In a recording they are not emptied,
    // and the base keeps counting through the whole frame.
    const int base = static_cast<int>(vertices_.size());
    const SDL_Color c{color.r, color.g, color.b, color.a};
    for (int i = 0; i < 4; ++i) {
        vertices_.push_back(SDL_Vertex{toScreen(world.apply(corners[i])), c, SDL_FPoint{uv[i].x, uv[i].y}});
    }
    // True when u stays constant along the bottom edge while v changes, as drawTextureRect
    // produces for rotated regions. An untextured quad has all-zero coordinates and takes the
    // plain branch.
    if (uv[0].x == uv[1].x && uv[0].y != uv[1].y) {
        // Turned texture coordinates. SDL's software renderer takes two
        // triangles forming a rectangle for a plain copy and loses the turn;
        // four triangles round the centre are drawn as they are.
        const Vec2 mid = (corners[0] + corners[3]) * 0.5f;
        const Vec2 midUv = (uv[0] + uv[3]) * 0.5f;
        vertices_.push_back(SDL_Vertex{toScreen(world.apply(mid)), c, SDL_FPoint{midUv.x, midUv.y}});
        for (int k : {0, 1, 4, 1, 3, 4, 3, 2, 4, 2, 0, 4}) {
            indices_.push_back(base + k);
        }
    } else {
        // Two triangles sharing the diagonal from bottom-right to top-left.
        for (int k : {0, 1, 2, 1, 3, 2}) {
            indices_.push_back(base + k);
        }
    }
    ++quads_;
}

void Renderer::drawTextureRect(Texture2D* texture, const AffineTransform& world, const Rect& local,
                               const Rect& region, const Color4B& color, bool flipX, bool flipY, bool rotated,
                               BlendMode blend) {
    if (texture == nullptr || texture->getPixelsWide() == 0 || texture->getPixelsHigh() == 0) {
        return;
    }
    const float tw = static_cast<float>(texture->getPixelsWide());
    const float th = static_cast<float>(texture->getPixelsHigh());
    const Vec2 corners[4] = {{local.getMinX(), local.getMinY()},
                             {local.getMaxX(), local.getMinY()},
                             {local.getMinX(), local.getMaxY()},
                             {local.getMaxX(), local.getMaxY()}};
    // Region pixels become fractions of the texture: x from 50 to 150 in a texture 200 wide gives
    // l = 0.25 and r = 0.75. Since v grows downwards, the lower corners take `bottom`, the larger
    // value.
    float l = region.getMinX() / tw, r = region.getMaxX() / tw;
    float top = region.getMinY() / th, bottom = region.getMaxY() / th;
    Vec2 uv[4];
    if (!rotated) {
        if (flipX) {
            std::swap(l, r);
        }
        if (flipY) {
            std::swap(top, bottom);
        }
        uv[0] = {l, bottom};
        uv[1] = {r, bottom};
        uv[2] = {l, top};
        uv[3] = {r, top};
    } else {
        // Stored turned clockwise: the picture's top-left is the region's
        // top-right, its bottom-left the region's top-left.
        const Vec2 bl{l, top}, br{l, bottom}, tl{r, top}, tr{r, bottom};
        // Flips act on the upright picture, not on the stored region, so they choose among the
        // named corners: with flipX the bottom-left corner shows the picture's bottom-right, with
        // both flips its top-right.
        uv[0] = flipX ? (flipY ? tr : br) : (flipY ? tl : bl);
        uv[1] = flipX ? (flipY ? tl : bl) : (flipY ? tr : br);
        uv[2] = flipX ? (flipY ? br : tr) : (flipY ? bl : tl);
        uv[3] = flipX ? (flipY ? bl : tl) : (flipY ? br : tr);
    }
    drawTexturedQuad(texture, world, corners, uv, color, blend);
}

void Renderer::drawSolidQuad(const AffineTransform& world, const Rect& local, const Color4B& color,
                             BlendMode blend) {
    const Vec2 corners[4] = {{local.getMinX(), local.getMinY()},
                             {local.getMaxX(), local.getMinY()},
                             {local.getMinX(), local.getMaxY()},
                             {local.getMaxX(), local.getMaxY()}};
    const Vec2 uv[4] = {};
    drawTexturedQuad(nullptr, world, corners, uv, color, blend);
}

void Renderer::endFrame() {
    if (recording_) {
        commitFrame(false);
    } else {
        flush();
        // A direct frame is always presented, including one whose recording was committed early by
        // a target or a read.
        frameShown_ = true;
    }
    if (renderer_ != nullptr && raster_ && frameShown_) {
        SDL_RenderPresent(renderer_);
    }
}

bool Renderer::beginTarget(SDL_Texture* target, const Size& size, const Color4B& clear) {
    if (renderer_ == nullptr || target == nullptr || inTarget_) {
        return false;
    }
    if (recording_) {
        // A target is drawn at once, so the frame kept so far goes first;
        // the rest of the frame draws straight through, and the next frame
        // is drawn whole.
        commitFrame(true);
        forceNext_ = true;
    }
    // Quads still waiting belong to the window and must be drawn before the target changes.
    flush();
    // The target keeps its texture pointer while its pixels change, so comparing batches alone
    // would miss the new content.
    noteTextureChange();
    if (SDL_SetRenderTarget(renderer_, target) != 0) {
        return false;
    }
    inTarget_ = true;
    // A target's pixels are its design units.
    SDL_RenderSetLogicalSize(renderer_, 0, 0);
    SDL_RenderSetScale(renderer_, 1.0f, 1.0f);
    SDL_RenderSetViewport(renderer_, nullptr);
    flipHeight_ = size.height;
    visible_ = size;
    scaleX_ = scaleY_ = 1.0f;
    SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(renderer_);
    return true;
}

void Renderer::endTarget() {
    if (!inTarget_) {
        return;
    }
    // The order matters: the last quads go out while the target is still set, and inTarget_ is
    // cleared before the viewport is applied so that the scale is taken from the window's output
    // again.
    flush();
    SDL_SetRenderTarget(renderer_, nullptr);
    inTarget_ = false;
    applyDesignViewport();
}

SDL_Surface* Renderer::readPixels() {
    return readOutput(nullptr);
}

SDL_Surface* Renderer::readDesignArea() {
    const SDL_Rect area = getDesignPixelRect();
    return readOutput(&area);
}

SDL_Surface* Renderer::readOutput(const SDL_Rect* area) {
    if (renderer_ == nullptr || inTarget_) {
        return nullptr;
    }
    if (recording_) {
        commitFrame(true);  // the pixels must be there to be read
    }
    flush();
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    SDL_Rect rect{0, 0, w, h};
    // Clips the wanted area to the output, so the surface has the size of the part that exists;
    // nothing left gives null.
    if (area != nullptr && !SDL_IntersectRect(area, &rect, &rect)) {
        return nullptr;
    }
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, rect.w, rect.h, 32, SDL_PIXELFORMAT_RGBA32);
    if (out == nullptr) {
        return nullptr;
    }
    // Read in output pixels: drop the design viewport for the read and put
    // it back afterwards.
    SDL_RenderSetViewport(renderer_, nullptr);
    const int rc = SDL_RenderReadPixels(renderer_, &rect, SDL_PIXELFORMAT_RGBA32, out->pixels, out->pitch);
    // Comes before the error check so that a failed read also gets its viewport back.
    applyDesignViewport();
    if (rc != 0) {
        SDL_FreeSurface(out);
        return nullptr;
    }
    return out;
}

// The null rectangle below reads the whole target, so width and height must be the target's own
// size in pixels for the surface to hold it.
SDL_Surface* Renderer::readTarget(SDL_Texture* target, int width, int height) {
    if (renderer_ == nullptr || target == nullptr || inTarget_) {
        return nullptr;
    }
    flush();
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (out == nullptr) {
        return nullptr;
    }
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, target);
    SDL_RenderSetLogicalSize(renderer_, 0, 0);
    SDL_RenderSetScale(renderer_, 1.0f, 1.0f);
    SDL_RenderSetViewport(renderer_, nullptr);
    const int rc = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out->pixels, out->pitch);
    SDL_SetRenderTarget(renderer_, previous);
    applyDesignViewport();
    if (rc != 0) {
        SDL_FreeSurface(out);
        return nullptr;
    }
    return out;
}

// Centres the scaled design area on the output. A 640×960 design on 1920×1080 has scale 1.125 and
// is 720 pixels wide, so the result is {600, 0, 720, 1080}. Both edges are rounded and then
// subtracted, so the size always agrees with the rounded edges.
SDL_Rect Renderer::getDesignPixelRect() const {
    const Size out = getOutputSize();
    const float scale = getContentScale();
    const float offX = (out.width - design_.width * scale) * 0.5f;
    const float offY = (out.height - design_.height * scale) * 0.5f;
    const int x0 = static_cast<int>(std::lround(offX));
    const int y0 = static_cast<int>(std::lround(offY));
    return {x0, y0, static_cast<int>(std::lround(offX + design_.width * scale)) - x0,
            static_cast<int>(std::lround(offY + design_.height * scale)) - y0};
}

// Uses the same whole-pixel area and per-axis scales as drawing does, so a point lands where a
// quad's corner would. In the 640×960 on 1920×1080 case, design (320, 960), the middle of the top
// edge, becomes pixel (960, 0).
Vec2 Renderer::designToPixel(const Vec2& design) const {
    const SDL_Rect area = getDesignPixelRect();
    const float sx = design_.width > 0 ? static_cast<float>(area.w) / design_.width : 1.0f;
    const float sy = design_.height > 0 ? static_cast<float>(area.h) / design_.height : 1.0f;
    return {static_cast<float>(area.x) + design.x * sx,
            static_cast<float>(area.y) + (design_.height - design.y) * sy};
}

// The inverse of designToPixel, after a step from screen units to output pixels. With a 960×540
// window on that 1920×1080 output, (480, 0) becomes pixel (960, 0) and then design (320, 960).
// Points over the bars give coordinates outside the design area.
Vec2 Renderer::windowToDesign(float x, float y) const {
    const Size frame = getFrameSize();
    const Size out = getOutputSize();
    const float px = frame.width > 0 ? x * out.width / frame.width : x;
    const float py = frame.height > 0 ? y * out.height / frame.height : y;
    const SDL_Rect area = getDesignPixelRect();
    if (area.w <= 0 || area.h <= 0) {
        return {px, design_.height - py};
    }
    const float sx = static_cast<float>(area.w) / design_.width;
    const float sy = static_cast<float>(area.h) / design_.height;
    return {(px - static_cast<float>(area.x)) / sx, design_.height - (py - static_cast<float>(area.y)) / sy};
}

// A null surface or an empty path gives false. The surface stays with the caller, who still has to
// free it.
bool savePng(SDL_Surface* surface, const std::string& path) {
    return surface != nullptr && !path.empty() && IMG_SavePNG(surface, path.c_str()) == 0;
}

}  // namespace qz
