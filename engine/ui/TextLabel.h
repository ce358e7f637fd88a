#pragma once
// A text label in its rectangle: UTF-8 text in a font (the engine's default UI font unless
// set), an em size in canvas units, colour, alignment, wrapping and optional auto-size (the
// largest size between minFontSize and maxFontSize that fits the rectangle). Layout is cached
// and redone only when the text, the settings or the rectangle change. Labels do not take
// pointers unless raycastTarget is set.
#include <memory>
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

namespace lumen {

class Font;

class TextLabel : public Graphic {
public:
    TextLabel() { raycastTarget = false; }

    std::string text;
    std::shared_ptr<Font> font;  ///< null: FontLibrary::Default()
    float fontSize = 36;
    TextAlign align = TextAlign::Left;
    TextVerticalAlign verticalAlign = TextVerticalAlign::Top;
    bool wrap = true;
    float lineSpacing = 1;
    bool autoSize = false;
    float minFontSize = 10;
    float maxFontSize = 72;

    void SetText(std::string value) { text = std::move(value); }
    /// The font in use (resolving the default); null when no font could be loaded.
    Font* ResolvedFont();
    /// Layout in the label's current rectangle (box-local, y down from the top-left).
    const TextLayoutResult& Layout();
    /// Size the text needs at fontSize, wrapped at `maxWidth` when above 0 (canvas units).
    Vec2 PreferredSize(float maxWidth = 0);

    void Draw(UiDrawContext& ctx, const UiNode& node) override;

private:
    const TextLayoutResult& LayoutIn(Vec2 box);

    struct Key {
        std::string text;
        const Font* font = nullptr;
        float fontSize = 0, lineSpacing = 0, minSize = 0, maxSize = 0;
        Vec2 box;
        TextAlign align = TextAlign::Left;
        TextVerticalAlign verticalAlign = TextVerticalAlign::Top;
        bool wrap = false, autoSize = false;
        bool operator==(const Key&) const = default;
    };
    Key key_;
    bool cached_ = false;
    TextLayoutResult layout_;
};

}  // namespace lumen
