/*
 * Draws the graphic as one quad: the node's rectangle is cut to the filled share, a draw item is
 * built from the fields, and the texture window is cut by the same share so the picture is
 * uncovered, not squeezed.
 */
#include "engine/ui/Image.h"

#include "engine/ui/UiDrawContext.h"
#include "engine/ui/UiNode.h"

namespace lumen {

Rect Image::FilledRect(const Rect& rect) const {
    if (fillMethod == ImageFillMethod::None) return rect;
    const float a = Clamp01(fillAmount);
    Rect r = rect;
    r.width = rect.width * a;
    if (fillOrigin == ImageFillOrigin::Right) r.x = rect.x + rect.width - r.width;
    return r;
}

DrawItem Image::BaseItem(float groupAlpha) const {
    DrawItem item;
    item.shape = shape;
    item.icon = icon;
    item.params = params;
    item.texture = texture;
    item.uv = uv;
    item.blend = blend;
    item.color = DrawColor(groupAlpha);
    return item;
}

void Image::Draw(UiDrawContext& ctx, const UiNode& node) {
    const Rect filled = FilledRect(node.rect);
    if (filled.width <= 0) return;
    DrawItem item = BaseItem(node.alpha);
    if (fillMethod == ImageFillMethod::Horizontal && node.rect.width > 0) {
        // With width 200 and fillAmount 0.25 from the right, filled.x lies 150 past the left edge,
        // so f0 is 0.75 and uv covers the last quarter.
        const float f0 = (filled.x - node.rect.x) / node.rect.width;
        item.uv = {uv.x + uv.width * f0, uv.y, uv.width * (filled.width / node.rect.width), uv.height};
    }
    ctx.AddQuad(node, filled, item);
}

}  // namespace lumen
