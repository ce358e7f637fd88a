#pragma once
// Turns one canvas tree into screen-list items: every active node in draw order, each of its
// enabled graphics in component order, RectMask nodes writing their clip into the mask first.
#include "engine/render/DrawList.h"

namespace lumen {

class Canvas;
class Renderer;
class UiFrame;

class UiRenderer {
public:
    /// Adds the items of `canvas` to `out` on sorting layer `layer`. `renderer` provides font
    /// textures and may be null (items then have no glyph texture). Returns items added.
    static size_t SubmitCanvas(Canvas& canvas, DrawList& out, int layer, Renderer* renderer);
};

}  // namespace lumen
