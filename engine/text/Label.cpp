/*
 * Renders a string into one texture, places it in a content box and paints it with a tint. Setters
 * that affect the rendered pixels or the layout store their value and call render, which gets a
 * surface from renderText, makes the texture and computes textRect_ and the content size; draw
 * only reads those results. visit renders again first when the output scale has changed. The label
 * holds a reference to its texture, while the fonts belong to FontResolver. Until init has run,
 * render does nothing.
 */
#include "engine/text/Label.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Director.h"
#include "engine/drawing/Renderer.h"
#include "engine/drawing/Texture2D.h"
#include "engine/text/FontResolver.h"
#include "engine/text/LineBreaks.h"
#include "engine/text/TextRuns.h"

namespace qz {

namespace {

// Whitespace needs no glyph and is skipped, so an empty or blank text counts as covered.
// nextCodePoint moves i forward itself and returns U+FFFD for malformed bytes, which the font must
// then provide.
bool coversText(TTF_Font* font, const std::string& text) {
    for (std::size_t i = 0; i < text.size();) {
        const std::uint32_t cp = nextCodePoint(text, i);
        if (cp == '\n' || cp == '\r' || cp == '\t' || cp == ' ') {
            continue;
        }
        if (TTF_GlyphIsProvided32(font, cp) == 0) {
            return false;
        }
    }
    return true;
}

// Whether every visible character of the text is in main (when given) or in
// fallback.
bool coversRest(TTF_Font* main, TTF_Font* fallback, const std::string& text) {
    for (std::size_t i = 0; i < text.size();) {
        const std::uint32_t cp = nextCodePoint(text, i);
        if (cp == '\n' || cp == '\r' || cp == '\t' || cp == ' ') {
            continue;
        }
        // The test is made per character: for "A가" it is enough that main has the A and fallback
        // the 가. Only main may be null.
        if ((main == nullptr || TTF_GlyphIsProvided32(main, cp) == 0) &&
            TTF_GlyphIsProvided32(fallback, cp) == 0) {
            return false;
        }
    }
    return true;
}

std::vector<std::uint32_t> codePointsOf(const std::string& text) {
    std::vector<std::uint32_t> out;
    for (std::size_t i = 0; i < text.size();) {
        out.push_back(nextCodePoint(text, i));
    }
    return out;
}

}  // namespace

Label* Label::createWithSystemFont(const std::string& text, const std::string& font, float size,
                                   const Size& dimensions, TextHAlignment hAlign, TextVAlignment vAlign) {
    return createAutoreleased<Label>(text, font, size, dimensions, hAlign, vAlign);
}

bool Label::init(const std::string& text, const std::string& font, float size, const Size& dimensions,
                 TextHAlignment hAlign, TextVAlignment vAlign) {
    setAnchorPoint({0.5f, 0.5f});
    text_ = text;
    font_ = font;
    // A size that is not positive becomes 12 here, whereas setSystemFontSize ignores it and keeps
    // the old one.
    size_ = size > 0 ? size : 12.0f;
    dimensions_ = dimensions;
    hAlign_ = hAlign;
    vAlign_ = vAlign;
    // Must be set before render, which returns at once without it.
    initialised_ = true;
    render();
    return true;
}

Label::~Label() {
    if (texture_ != nullptr) {
        texture_->release();
    }
}

void Label::setString(const std::string& text) {
    if (text != text_) {
        text_ = text;
        render();
    }
}

void Label::setSystemFontName(const std::string& font) {
    if (font != font_) {
        font_ = font;
        render();
    }
}

void Label::setSystemFontSize(float size) {
    if (size > 0 && size != size_) {
        size_ = size;
        render();
    }
}

void Label::setDimensions(float width, float height) {
    // Zero leaves an axis unset, and negative values are clamped to that. A new height does not
    // change the wrapping, but render is also what recomputes textRect_ and the content size.
    dimensions_ = {std::max(0.0f, width), std::max(0.0f, height)};
    render();
}

void Label::setAlignment(TextHAlignment h, TextVAlignment v) {
    if (h != hAlign_ || v != vAlign_) {
        hAlign_ = h;
        vAlign_ = v;
        render();
    }
}

// No render is needed: the shadow is the same texture drawn a second time, and draw reads these
// fields each time.
void Label::enableShadow(const Color4B& color, const Size& offset) {
    shadow_ = true;
    shadowColor_ = color;
    shadowOffset_ = offset;
}

// Tries the chosen face, then the fallback, then the system's face, and returns a surface the
// caller must free.
SDL_Surface* Label::renderText(int pixelSize, int wrap, int align) {
    TTF_Font* font = FontResolver::getInstance()->openFont(font_, pixelSize);
    TTF_Font* fallback = nullptr;
    if (font == nullptr || !coversText(font, text_)) {
        fallback = FontResolver::getInstance()->openFallback(font_, pixelSize);
        // The bundled CJK face holds only the characters of the string files:
        // a text with others (a name typed in) takes the system's face when
        // that one has them all.
        if (fallback == nullptr || !coversRest(font, fallback, text_)) {
            TTF_Font* system = FontResolver::getInstance()->openSystemFallback(font_, pixelSize);
            // The system's face is taken only if it completes the text; otherwise the earlier
            // choice stands.
            if (system != nullptr && coversRest(font, system, text_)) {
                fallback = system;
            }
        }
    }
    if (fallback != nullptr) {
        fallbackUsed_ = fallback;
        // Only the characters the chosen face lacks go to the fallback, on
        // the chosen face's lines and baseline, even when the text is the
        // fallback's alone: a Korean label sits where a Latin one would.
        if (font != nullptr) {
            // Whitespace stays with the run before it: "HP 체력" splits into bytes 0 to 3 for the
            // chosen face and 3 to 9 for the fallback.
            const std::vector<TextRun> runs = splitFontRuns(
                text_, [font](std::uint32_t cp) { return TTF_GlyphIsProvided32(font, cp) != 0; });
            return renderFontRuns(font, fallback, text_, runs, wrap, align);
        }
        // The chosen face did not open, so the fallback goes on alone through the single-face
        // paths below.
        font = fallback;
    }
    if (font == nullptr) {
        return nullptr;
    }
    if (wrap > 0 && needsCjkBreaking(codePointsOf(text_))) {
        // SDL_ttf wraps at spaces only: Japanese would be cut anywhere and
        // leave "か？" alone on a line. One face, laid out by our rules.
        const std::vector<TextRun> one{{0, text_.size(), false}};
        // The font is passed twice because renderFontRuns refuses a null fallback; the single run
        // never selects it.
        return renderFontRuns(font, font, text_, one, wrap, align);
    }
    // Alignment is state of the cached font, which other labels may share, so it is set before
    // each wrapped render. With a wrap of 0 SDL_ttf breaks at line feeds only.
    TTF_SetFontWrappedAlign(font, align);
    return TTF_RenderUTF8_Blended_Wrapped(font, text_.c_str(), SDL_Color{255, 255, 255, 255},
                                          static_cast<Uint32>(wrap));
}

// A scale below 1 is raised to 1, so a shrunken window still renders at design size.
float Label::outputScale(const Renderer* renderer) {
    // Rendered at output resolution so that text stays sharp when the design
    // area is scaled up (HiDPI, large windows).
    return renderer != nullptr ? std::max(1.0f, renderer->getContentScale()) : 1.0f;
}

void Label::visit(Renderer& renderer, const AffineTransform& parentWorld, std::uint8_t parentOpacity,
                  const Color3B& parentColor) {
    // Exact comparison works because renderedScale_ holds an earlier result of the same function.
    // A hidden label is skipped and catches up on its first visible visit. Rendering comes before
    // Node::visit so that it meets the new texture and content size.
    if (isVisible() && !text_.empty() && outputScale(&renderer) != renderedScale_) {
        render();
    }
    Node::visit(renderer, parentWorld, parentOpacity, parentColor);
}

void Label::render() {
    if (!initialised_) {
        return;
    }
    // Dropped before the new attempt, so a failed render leaves no texture rather than the old
    // text.
    if (texture_ != nullptr) {
        texture_->release();
        texture_ = nullptr;
    }
    fallbackUsed_ = nullptr;
    Renderer* renderer = Director::getInstance()->getRenderer();
    const float scale = outputScale(renderer);
    // Stored before the attempt, so a text that no font can render is not tried again on every
    // visit.
    renderedScale_ = scale;
    // Size 15 at scale 1.5 gives 22.5, rounded to 23. The minimum of 1 matters because
    // FontResolver opens nothing at 0 pixels.
    const int pixelSize = std::max(1, static_cast<int>(std::lround(size_ * scale)));
    Size textSize;
    if (!text_.empty() && renderer != nullptr) {
        const int align = hAlign_ == TextHAlignment::Center  ? TTF_WRAPPED_ALIGN_CENTER
                          : hAlign_ == TextHAlignment::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                             : TTF_WRAPPED_ALIGN_LEFT;
        // Wrapping is measured in output pixels: a width of 200 at scale 1.5 wraps at 300.
        const int wrap = static_cast<int>(std::max(0.0f, dimensions_.width * scale));
        SDL_Surface* surface = renderText(pixelSize, wrap, align);
        if (surface != nullptr) {
            texture_ = Texture2D::createWithSurface(surface);
            if (texture_ != nullptr) {
                texture_->retain();
                // Back to design units, so a surface 300 pixels wide at scale 1.5 counts as 200.
                // It stays 0 by 0 if nothing was rendered.
                textSize = {static_cast<float>(surface->w) / scale, static_cast<float>(surface->h) / scale};
            }
            SDL_FreeSurface(surface);
        }
    }
    const Size box{dimensions_.width > 0 ? dimensions_.width : textSize.width,
                   dimensions_.height > 0 ? dimensions_.height : textSize.height};
    // The alignment given to renderText only lines up the lines within the surface; this places
    // the whole block in the box. For a box 200 wide and a text of 120, x is 40 centred and 80 at
    // the right.
    float x = 0.0f;
    if (hAlign_ == TextHAlignment::Center) {
        x = (box.width - textSize.width) * 0.5f;
    } else if (hAlign_ == TextHAlignment::Right) {
        x = box.width - textSize.width;
    }
    // With y up, a text 40 high in a box of 100 starts at 60 for top, 30 for centre and 0 for
    // bottom. If it is taller than the box, top alignment makes y negative and the text runs out
    // below.
    float y = box.height - textSize.height;  // top
    if (vAlign_ == TextVAlignment::Center) {
        y = (box.height - textSize.height) * 0.5f;
    } else if (vAlign_ == TextVAlignment::Bottom) {
        y = 0.0f;
    }
    textRect_ = Rect(x, y, textSize.width, textSize.height);
    setContentSize(box);
}

std::optional<Rect> Label::localDrawBounds() const {
    if (!shadow_) {
        return textRect_;
    }
    // Clamping the offset at 0 lets the bounds only grow: a 100 by 20 text at the origin with
    // offset (2, -2) gives x 0 to 102 and y -2 to 20.
    const float minX = textRect_.getMinX() + std::min(0.0f, shadowOffset_.width);
    const float minY = textRect_.getMinY() + std::min(0.0f, shadowOffset_.height);
    const float maxX = textRect_.getMaxX() + std::max(0.0f, shadowOffset_.width);
    const float maxY = textRect_.getMaxY() + std::max(0.0f, shadowOffset_.height);
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

void Label::draw(Renderer& renderer, const AffineTransform& world, std::uint8_t opacity) {
    if (texture_ == nullptr) {
        return;
    }
    // The source region is in texture pixels and the target in design units, which undoes the
    // output scale.
    const Rect region(0, 0, static_cast<float>(texture_->getPixelsWide()),
                      static_cast<float>(texture_->getPixelsHigh()));
    if (shadow_) {
        const Rect at(textRect_.origin.x + shadowOffset_.width, textRect_.origin.y + shadowOffset_.height,
                      textRect_.size.width, textRect_.size.height);
        // The shadow fades with the node's opacity but ignores textColor_: alpha 128 at opacity
        // 128 gives 64. It is drawn first so that the text covers it.
        const auto a = static_cast<std::uint8_t>(unsigned(shadowColor_.a) * opacity / 255);
        renderer.drawTextureRect(texture_, world, at, region,
                                 Color4B(shadowColor_.r, shadowColor_.g, shadowColor_.b, a));
    }
    Color4B c = drawColor(opacity);
    // 255 leaves a channel unchanged; 200 times 128 gives 100, rounded down.
    c.r = static_cast<std::uint8_t>(unsigned(c.r) * textColor_.r / 255);
    c.g = static_cast<std::uint8_t>(unsigned(c.g) * textColor_.g / 255);
    c.b = static_cast<std::uint8_t>(unsigned(c.b) * textColor_.b / 255);
    c.a = static_cast<std::uint8_t>(unsigned(c.a) * textColor_.a / 255);
    renderer.drawTextureRect(texture_, world, textRect_, region, c);
}

}  // namespace qz
