#pragma once
// Lays out UTF-8 text in a box with a Font: kerning, line wrapping at spaces (words longer
// than a line break between letters), explicit newlines, horizontal and vertical alignment,
// and fitting the size to the box. Pure CPU work. Coordinates are box-local with the origin
// at the box's top-left corner and y down; all lengths are in the caller's units (the em
// size `fontSize` sets the scale).
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace lumen {

class Font;

enum class TextAlign { Left, Center, Right };
enum class TextVerticalAlign { Top, Middle, Bottom };

struct TextLayoutSettings {
    float fontSize = 36;
    TextAlign align = TextAlign::Left;
    TextVerticalAlign verticalAlign = TextVerticalAlign::Top;
    bool wrap = true;          ///< break lines that are wider than the box
    float lineSpacing = 1;     ///< multiplies the font's line height
};

struct LaidGlyph {
    uint32_t codepoint = 0;
    int line = 0;
    Rect quad;  ///< box-local, y down
    Rect uv;    ///< atlas rectangle
};

struct TextLayoutResult {
    std::vector<LaidGlyph> glyphs;   ///< visible glyphs only
    std::vector<float> lineWidths;   ///< without trailing spaces
    Vec2 size;                       ///< widest line × (first ascent to last descent)
    Vec2 origin;                     ///< box-local top-left of the text block
    float fontSize = 0;              ///< the size used (after fitting)
    float lineHeight = 0;
    int LineCount() const { return static_cast<int>(lineWidths.size()); }
};

class TextLayout {
public:
    /// Lays `text` out in a box of `box` size (width <= 0: no wrapping).
    static TextLayoutResult Layout(const Font& font, std::string_view text, Vec2 box, const TextLayoutSettings& s);
    /// Size of the text block: wrapped at `maxWidth` when it is above 0.
    static Vec2 Measure(const Font& font, std::string_view text, float fontSize, float maxWidth = 0,
                        float lineSpacing = 1);
    /// The largest size in [minSize, maxSize] at which the text fits `box` (minSize if none does).
    static float FitFontSize(const Font& font, std::string_view text, Vec2 box, const TextLayoutSettings& s,
                             float minSize, float maxSize);
    /// Codepoints of UTF-8 text; malformed bytes become U+FFFD.
    static std::vector<uint32_t> DecodeUtf8(std::string_view text);
};

}  // namespace lumen
