/*
 * Turns rectangles in a node's local space into DrawItems in window pixels and appends them to the
 * draw list. AddQuad first settles the node's clip: a quad outside is dropped, one inside passes
 * unchanged, and one crossing the edge is either cropped together with its uv or left to the
 * stencil mask. AddMask writes the rectangle that this stencil test relies on. Both build the
 * transform the same way, so a mask and the quads it limits line up.
 */
#include "engine/ui/UiDrawContext.h"

#include <algorithm>

#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/UiNode.h"

namespace lumen {
namespace {

// Shapes that stay correct when cut to a smaller rectangle with adjusted uv. An outlined Rect is
// excluded because its border would be redrawn along the cut edge.
bool Croppable(const DrawItem& item) {
    return (item.shape == SpriteShape::Rect && item.params.thickness <= 0) || item.shape == SpriteShape::Textured ||
           item.shape == SpriteShape::Glyph;
}

// Rectangles that don't overlap give a zero or negative width or height, which AddQuad tests for.
Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, x1 - x0, y1 - y0};
}

Rect Bounds(const Affine2& m, const Rect& r) {
    Vec2 pts[4] = {m.Apply({r.x, r.y}), m.Apply({r.x + r.width, r.y}), m.Apply({r.x, r.y + r.height}),
                   m.Apply({r.x + r.width, r.y + r.height})};
    Vec2 lo = pts[0], hi = pts[0];
    for (Vec2 p : pts) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace

UiDrawContext::UiDrawContext(DrawList& out, const Canvas& canvas, int layer, Renderer* renderer)
    : out_(out), canvas_(canvas), layer_(layer), renderer_(renderer), scale_(canvas.ScaleFactor()),
      screen_(canvas.ScreenSize()) {}

TextureId UiDrawContext::FontTexture(Font& font) { return renderer_ ? font.AtlasTexture(*renderer_) : TextureId{}; }

TextureId UiDrawContext::DefaultBlurSource() const { return renderer_ ? renderer_->BlurSource() : TextureId{}; }

void UiDrawContext::AddQuad(const UiNode& node, const Rect& localRectIn, DrawItem item) {
    Rect localRect = localRectIn;
    if (localRect.width <= 0 || localRect.height <= 0 || item.color.a <= 0) return;
    if (node.clipped) {
        const Rect bounds = Bounds(node.toCanvas, localRect);
        const Rect inside = Intersect(bounds, node.clip);
        if (inside.width <= 0 || inside.height <= 0) return;
        // The tolerance keeps rounding in the transform from turning a quad that just fits into a
        // cropped one.
        const bool whole = inside.width >= bounds.width - 1e-4f && inside.height >= bounds.height - 1e-4f;
        const bool axisAligned = node.toCanvas.b == 0 && node.toCanvas.c == 0;
        if (!whole) {
            if (axisAligned && Croppable(item)) {
                // The clip is in canvas units and the quad in local ones, so the clip is brought
                // into local space before cutting.
                const Rect localClip = Bounds(node.toCanvas.Inverse(), node.clip);
                const Rect cropped = Intersect(localRect, localClip);
                // uv rows run from the top of the quad, local y runs up.
                const float fx0 = (cropped.x - localRect.x) / localRect.width;
                const float fx1 = (cropped.x + cropped.width - localRect.x) / localRect.width;
                // For a quad from y = 0 to 100 cropped to 0 to 80, fyTop is 0.2 and fyBottom is 1:
                // the upper fifth of the texture rows is skipped.
                const float fyTop = (localRect.y + localRect.height - (cropped.y + cropped.height)) / localRect.height;
                const float fyBottom = (localRect.y + localRect.height - cropped.y) / localRect.height;
                const Rect uv = item.uv;
                item.uv = {uv.x + uv.width * fx0, uv.y + uv.height * fyTop, uv.width * (fx1 - fx0), uv.height * (fyBottom - fyTop)};
                localRect = cropped;
            } else {
                item.mask = MaskInteraction::VisibleInsideMask;
            }
        }
    }
    const Affine2 canvasToScreen{scale_, 0, 0, -scale_, 0, screen_.y};
    // Quad +y must point down the screen; the screen pass turns shapes back upright.
    const Affine2 flip{1, 0, 0, -1, 0, 0};
    // Read from right to left: flip the quad, move it to the rectangle's centre, map node to
    // canvas, then canvas to window pixels. Cropping must come before this, as it changes both
    // centre and size.
    item.transform = canvasToScreen * node.toCanvas * Affine2::TRS(localRect.Center(), 0, {1, 1}) * flip;
    item.size = {localRect.width, localRect.height};
    item.layer = layer_;
    item.order = canvas_.sortingOrder;
    out_.Add(item);
}

void UiDrawContext::AddMask(const UiNode& node) {
    DrawItem item;
    item.shape = SpriteShape::Rect;
    item.isMask = true;
    const Rect r = node.rect;
    const Affine2 canvasToScreen{scale_, 0, 0, -scale_, 0, screen_.y};
    const Affine2 flip{1, 0, 0, -1, 0, 0};
    item.transform = canvasToScreen * node.toCanvas * Affine2::TRS(r.Center(), 0, {1, 1}) * flip;
    item.size = {r.width, r.height};
    item.layer = layer_;
    item.order = canvas_.sortingOrder;
    if (r.width > 0 && r.height > 0) out_.Add(item);
}

}  // namespace lumen
