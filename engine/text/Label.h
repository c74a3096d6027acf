// A text label in a system font, rendered with SDL2_ttf from UTF-8 text.
// The text is drawn white and tinted by the node's colour (and the text
// colour), so recolouring does not re-render; changing the text, font, size,
// width or alignment does, and so does a change of the output scale (the
// texture holds output pixels: a grown window needs more). The content size is the text's size, or the
// given dimensions. Characters the font cannot show (Korean, Japanese, signs
// like ★) are rendered with a CJK-capable fallback face, run by run: the
// rest of the text keeps the chosen face.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <string>

#include "engine/nodes/Node.h"

namespace qz {

class Texture2D;

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

class Label : public Node {
  public:
    // dimensions.width > 0 wraps lines at that width; dimensions.height > 0
    // fixes the height, the text placed by the vertical alignment.
    static Label* createWithSystemFont(const std::string& text, const std::string& font, float size,
                                       const Size& dimensions = {},
                                       TextHAlignment hAlign = TextHAlignment::Left,
                                       TextVAlignment vAlign = TextVAlignment::Top);
    using Node::init;
    bool init(const std::string& text, const std::string& font, float size, const Size& dimensions,
              TextHAlignment hAlign, TextVAlignment vAlign);
    ~Label() override;

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setSystemFontName(const std::string& font);
    const std::string& getSystemFontName() const { return font_; }
    void setSystemFontSize(float size);
    float getSystemFontSize() const { return size_; }
    void setDimensions(float width, float height);
    const Size& getDimensions() const { return dimensions_; }
    void setWidth(float width) { setDimensions(width, dimensions_.height); }
    void setAlignment(TextHAlignment h) { setAlignment(h, vAlign_); }
    void setAlignment(TextHAlignment h, TextVAlignment v);
    void setHorizontalAlignment(TextHAlignment h) { setAlignment(h, vAlign_); }
    void setVerticalAlignment(TextVAlignment v) { setAlignment(hAlign_, v); }
    TextHAlignment getHorizontalAlignment() const { return hAlign_; }
    // Multiplied with the node colour; alpha multiplies the opacity.
    void setTextColor(const Color4B& color) { textColor_ = color; }
    const Color4B& getTextColor() const { return textColor_; }
    // A copy of the text drawn under it, offset in design units (y up).
    void enableShadow(const Color4B& color = Color4B(0, 0, 0, 128), const Size& offset = Size(2, -2));
    void disableEffect() { shadow_ = false; }
    bool isShadowEnabled() const { return shadow_; }

    // Whether the last render had to use a fallback face, and which one (the
    // bundled CJK face, or the system's for characters that one lacks).
    bool usesFallbackFont() const { return fallbackUsed_ != nullptr; }
    TTF_Font* fallbackFont() const { return fallbackUsed_; }
    // False when no font could render the text (nothing is drawn).
    bool hasTexture() const { return texture_ != nullptr; }
    Texture2D* getTexture() const { return texture_; }
    // Where the rendered text sits inside the content box.
    const Rect& getTextRect() const { return textRect_; }

    // Draws the text again first when the output scale changed (a resized
    // window) since it was rendered.
    void visit(Renderer& renderer, const AffineTransform& parentWorld, std::uint8_t parentOpacity,
               const Color3B& parentColor) override;
    void draw(Renderer& renderer, const AffineTransform& world, std::uint8_t opacity) override;
    // The text and its shadow.
    std::optional<Rect> localDrawBounds() const override;

  private:
    static float outputScale(const Renderer* renderer);
    void render();
    // The text drawn white at the given pixel size; null when no face can.
    SDL_Surface* renderText(int pixelSize, int wrap, int align);

    std::string text_;
    std::string font_;
    float size_ = 12.0f;
    Size dimensions_;
    TextHAlignment hAlign_ = TextHAlignment::Left;
    TextVAlignment vAlign_ = TextVAlignment::Top;
    Color4B textColor_;
    bool shadow_ = false;
    Color4B shadowColor_;
    Size shadowOffset_;
    TTF_Font* fallbackUsed_ = nullptr;
    float renderedScale_ = 0.0f;  // output pixels per design unit of the texture

    Texture2D* texture_ = nullptr;
    Rect textRect_;  // where the text's texture sits in the content box
    bool initialised_ = false;
};

}  // namespace qz
