#pragma once
// Where graphics put their quads while a canvas is submitted: converts rectangles in a node's
// local units to DrawItems in the screen list (window pixels, y down), on the "UI" sorting
// layer with the canvas's sortingOrder as order, and applies the node's clip rectangle.
// Axis-aligned rectangles, textures and glyphs are cropped exactly; other shapes that cross
// the clip edge are limited by the stencil mask of their RectMask.
#include <functional>

#include "engine/core/Math.h"
#include "engine/render/DrawItem.h"
#include "engine/render/DrawList.h"

namespace lumen {

class Canvas;
class Font;
class Renderer;
struct UiNode;

class UiDrawContext {
public:
    UiDrawContext(DrawList& out, const Canvas& canvas, int layer, Renderer* renderer);

    /// Adds `item` (shape, colour, params, texture, uv already set) covering `localRect` of
    /// `node`. Lengths in item.params are in the node's local units and are scaled here.
    void AddQuad(const UiNode& node, const Rect& localRect, DrawItem item);
    /// Writes the rectangle of a RectMask node into the stencil mask.
    void AddMask(const UiNode& node);
    /// Atlas texture of `font` (none without a renderer).
    TextureId FontTexture(Font& font);
    Renderer* renderer() const { return renderer_; }
    float pixelsPerUnit() const { return scale_; }
    /// The blurred world behind translucent panels, if the renderer has one.
    TextureId DefaultBlurSource() const;
    Vec2 screenSize() const { return screen_; }

private:
    DrawList& out_;
    const Canvas& canvas_;
    int layer_;
    Renderer* renderer_;
    float scale_;
    Vec2 screen_;
};

}  // namespace lumen
