/*
 * Lays out the label's text and draws one quad per visible glyph. Draw and Layout both go through
 * LayoutIn, which redoes the work only when its key of inputs changes; Draw then maps the y-down
 * glyph boxes into the node's y-up rectangle.
 */
#include "engine/ui/TextLabel.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Font.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawContext.h"
#include "engine/ui/UiNode.h"

namespace lumen {

Font* TextLabel::ResolvedFont() {
    // The default is stored in the font field, so later calls keep it; while it is null, each call
    // asks again.
    if (!font) font = engine().Service<FontLibrary>().Default();
    return font.get();
}

const TextLayoutResult& TextLabel::LayoutIn(Vec2 box) {
    Font* f = ResolvedFont();
    Key k{text, f, fontSize, lineSpacing, minFontSize, maxFontSize, box, align, verticalAlign, wrap, autoSize};
    // There is a single slot: a call with another box overwrites layout_, and references returned
    // earlier then show the new result.
    if (cached_ && k == key_) return layout_;
    key_ = k;
    cached_ = true;
    layout_ = TextLayoutResult{};
    if (!f) return layout_;
    TextLayoutSettings s{fontSize, align, verticalAlign, wrap, lineSpacing};
    if (autoSize) s.fontSize = TextLayout::FitFontSize(*f, text, box, s, minFontSize, maxFontSize);
    layout_ = TextLayout::Layout(*f, text, box, s);
    return layout_;
}

const TextLayoutResult& TextLabel::Layout() {
    const Rect r = RectTransform::LocalRectOf(gameObject());
    return LayoutIn({r.width, r.height});
}

Vec2 TextLabel::PreferredSize(float maxWidth) {
    Font* f = ResolvedFont();
    return f ? TextLayout::Measure(*f, text, fontSize, maxWidth, lineSpacing) : Vec2{};
}

void TextLabel::Draw(UiDrawContext& ctx, const UiNode& node) {
    if (text.empty()) return;
    Font* f = ResolvedFont();
    if (!f) return;
    const TextLayoutResult& l = LayoutIn({node.rect.width, node.rect.height});
    if (l.glyphs.empty()) return;
    for (const LaidGlyph& g : l.glyphs) f->EnsureBaked(g.codepoint);
    DrawItem item;
    item.shape = SpriteShape::Glyph;
    item.texture = ctx.FontTexture(*f);
    item.color = DrawColor(node.alpha);
    const float top = node.rect.y + node.rect.height;
    for (const LaidGlyph& g : l.glyphs) {
        item.uv = g.uv;
        // Flips y: with top at 100, a glyph 10 down and 20 high gets its lower edge at 70.
        const Rect local{node.rect.x + g.quad.x, top - g.quad.y - g.quad.height, g.quad.width, g.quad.height};
        ctx.AddQuad(node, local, item);
    }
}

}  // namespace lumen
