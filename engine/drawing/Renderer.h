// Drawing on SDL2's renderer. The design area is scaled to the output with
// black bars where the aspect differs (show-all); HiDPI outputs get their
// full pixel count. The scale and the bars are the renderer's own (a
// viewport and vertices in output pixels), not SDL's logical size, which
// keeps only whole design units: a fractional design height would lose the
// bottom strip. They follow the output's size at every frame, so a resized
// window is letterboxed anew. Geometry comes in as quads in a node's
// local space plus its world transform; consecutive quads with the same
// texture and blend mode go to SDL in one call, so draw order is exactly
// the order of the calls. The vertex buffers are kept between frames: an
// unchanged scene draws without allocating.
//
// On demand (a window's loop, setDrawOnDemand): the frame's batches are
// kept until endFrame and reach the screen only when they differ from the
// frame last shown, so a still screen costs the tree walk and no raster.
// Draws marked ambient (a drifting background, between beginAmbient and
// endAmbient) count as a change only once one of their vertices has moved
// by a visible amount, and then at most once an ambient interval.
#pragma once

#include <SDL.h>

#include <string>
#include <vector>

#include "engine/Types.h"

namespace qz {

class Texture2D;

enum class BlendMode { Alpha, Additive, None };

class Renderer {
  public:
    Renderer() = default;
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // A software renderer drawing into a memory surface: no window, no
    // display needed.
    bool initHeadless(int width, int height);
    // A real window (resizable, HiDPI aware), centred on the first display
    // unless a position in screen coordinates is given.
    bool initWindow(const std::string& title, int width, int height, int x = SDL_WINDOWPOS_CENTERED,
                    int y = SDL_WINDOWPOS_CENTERED);
    void shutdown();
    bool isReady() const { return renderer_ != nullptr; }
    bool isHeadless() const { return surface_ != nullptr; }

    SDL_Renderer* sdl() const { return renderer_; }
    SDL_Window* window() const { return window_; }

    void setDesignSize(const Size& design);
    const Size& getDesignSize() const { return design_; }
    // Size of the window in screen coordinates (the frame).
    Size getFrameSize() const;
    // Size of the drawing surface in pixels.
    Size getOutputSize() const;
    // Output pixels per design unit (of the window, also while drawing into
    // a target).
    float getContentScale() const;
    void toggleFullscreen();

    void beginFrame(const Color4B& clear);
    // Corners in local space in the order bottom-left, bottom-right,
    // top-left, top-right; uv in [0, 1] of the texture.
    void drawTexturedQuad(Texture2D* texture, const AffineTransform& world, const Vec2 corners[4],
                          const Vec2 uv[4], const Color4B& color, BlendMode blend = BlendMode::Alpha);
    // A texture sub-rectangle (pixels, y down as stored) over a local rect.
    // `rotated`: the region is stored turned 90 degrees clockwise.
    void drawTextureRect(Texture2D* texture, const AffineTransform& world, const Rect& local,
                         const Rect& region, const Color4B& color, bool flipX = false, bool flipY = false,
                         bool rotated = false, BlendMode blend = BlendMode::Alpha);
    void drawSolidQuad(const AffineTransform& world, const Rect& local, const Color4B& color,
                       BlendMode blend = BlendMode::Alpha);
    void flush();
    void endFrame();
    // Whether anything of a rectangle in the space being drawn (the design
    // area, or a target's own) can show.
    bool canSee(const Rect& bounds) const {
        return bounds.getMaxX() >= 0 && bounds.getMinX() <= visible_.width && bounds.getMaxY() >= 0 &&
               bounds.getMinY() <= visible_.height;
    }

    // Draws into a target texture of the given design size until
    // endTarget(). Targets do not nest.
    bool beginTarget(SDL_Texture* target, const Size& size, const Color4B& clear);
    void endTarget();

    // A copy of the whole output as RGBA32 pixels, or null. Caller frees.
    SDL_Surface* readPixels();
    // The design area alone, without the bars, at its size in output pixels.
    SDL_Surface* readDesignArea();
    // The design area's place on the output, in whole pixels.
    SDL_Rect getDesignPixelRect() const;
    // A copy of a target texture's pixels, or null. Caller frees.
    SDL_Surface* readTarget(SDL_Texture* target, int width, int height);
    // Bumped by every shutdown: textures of an earlier renderer are gone
    // with it and must not be destroyed again.
    static unsigned generation();
    // Design point to output pixel coordinates (y down).
    Vec2 designToPixel(const Vec2& design) const;
    // Window coordinates (screen units, y down, as in mouse events) to
    // design units, y up.
    Vec2 windowToDesign(float x, float y) const;

    // With raster off, draws are counted and batched but never reach SDL:
    // for measuring the engine's own cost in benchmarks and profiles.
    void setRasterEnabled(bool on) { raster_ = on; }

    // What the last endFrame did with the frame on demand.
    enum class FrameResult {
        Drawn,           // something other than the ambient draws changed
        AmbientDrawn,    // only the ambient draws moved, by a visible amount
        AmbientWaiting,  // the ambient draws moved, not yet shown (too small, or too soon)
        Unchanged,       // the frame on the screen is still right
    };
    void setDrawOnDemand(bool on);
    bool isDrawOnDemand() const { return onDemand_; }
    // The next frame reaches the screen whatever it holds: the window was
    // exposed or resized, or its pixels are to be read.
    void requestFullFrame() { forceNext_ = true; }
    void beginAmbient();
    void endAmbient();
    // The longest an ambient change waits to be shown, in seconds (16 frames
    // a second by default: the background's discs are soft and slow, a young
    // one moves at most about 1.4 pixels between frames; 0 shows every
    // visible move).
    void setAmbientInterval(double seconds) { ambientInterval_ = seconds; }
    double getAmbientInterval() const { return ambientInterval_; }
    // How far (output pixels, or colour steps out of 255) an ambient vertex
    // must move from what is shown before the move counts.
    static constexpr float kVisibleMove = 0.5f;
    static constexpr int kVisibleColourStep = 2;
    FrameResult getLastFrameResult() const { return lastResult_; }
    // Seconds from now until an ambient change may be shown.
    double secondsToAmbientFrame() const;
    // Frames that reached the screen (or, raster off, would have).
    std::size_t getShownFrameCount() const { return shownFrames_; }
    // Bumped whenever a texture's pixels may have changed (a texture made,
    // a target drawn into): a frame of the same batches then differs.
    static void noteTextureChange();

    std::size_t getDrawCallCount() const { return drawCalls_; }
    std::size_t getQuadCount() const { return quads_; }

  private:
    void batch(SDL_Texture* texture, BlendMode blend);
    SDL_Surface* readOutput(const SDL_Rect* area);
    // Design units (y up) to pixels of the viewport (y down).
    SDL_FPoint toScreen(const Vec2& p) const { return {p.x * scaleX_, (flipHeight_ - p.y) * scaleY_}; }
    // Puts the design area's viewport and mapping on the output.
    void applyDesignViewport();
    struct Batch {
        SDL_Texture* texture;
        BlendMode blend;
        bool ambient;
        int firstVertex;
        int vertexCount;
        int firstIndex;
        int indexCount;
    };
    void closeBatch();
    void submit(const Batch& batch);
    // Compares the kept frame with the one shown and draws it when it
    // differs (or `force`); the result says which.
    FrameResult commitFrame(bool force);
    bool ambientMovedVisibly(const Batch& now, const Batch& shown, bool& moved) const;

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    Size design_;
    float flipHeight_ = 0.0f;
    Size visible_;  // the space being drawn: the design area or a target
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
    float windowScale_ = 1.0f;  // getContentScale() while in a target
    bool inTarget_ = false;
    bool raster_ = true;

    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    SDL_Texture* batchTexture_ = nullptr;
    BlendMode batchBlend_ = BlendMode::Alpha;
    bool batchAmbient_ = false;
    std::size_t drawCalls_ = 0;
    std::size_t quads_ = 0;

    bool onDemand_ = false;
    bool recording_ = false;  // inside a frame on demand, batches kept
    bool forceNext_ = true;
    bool ambient_ = false;
    bool frameShown_ = false;  // this frame's commit drew it
    double ambientInterval_ = 1.0 / 16.0;
    Uint64 lastShownAt_ = 0;
    Color4B clear_;
    FrameResult lastResult_ = FrameResult::Drawn;
    std::size_t shownFrames_ = 0;
    std::size_t batchStartVertex_ = 0;
    std::size_t batchStartIndex_ = 0;
    std::vector<Batch> batches_;
    // The frame on the screen, to compare the next one with.
    std::vector<Batch> shownBatches_;
    std::vector<SDL_Vertex> shownVertices_;
    std::vector<int> shownIndices_;
    SDL_Rect shownArea_{};
    Color4B shownClear_;
    unsigned shownTextureChanges_ = 0;
};

// Writes an RGBA surface as a PNG file.
bool savePng(SDL_Surface* surface, const std::string& path);

}  // namespace qz
