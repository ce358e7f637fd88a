/*
 * Draws one canvas from a UiFrame built for this call, walking its nodes in frame order and
 * letting graphics and masks write through one shared UiDrawContext. The focus ring is added after
 * the walk, so it follows the canvas's other items in the list.
 */
#include "engine/ui/UiRenderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/UiDrawContext.h"
#include "engine/ui/UiFrame.h"
#include "engine/ui/UiInputRouter.h"

namespace lumen {
namespace {

// A steady outline just outside the focused element: seen on any background, never blinking.
void AddFocusRing(UiDrawContext& ctx, const UiNode& node) {
    constexpr float Gap = 10, Width = 6;
    // A 200 by 80 element gets a 220 by 100 ring with corner radius 50, so its short ends are
    // fully round.
    const Rect r{node.rect.x - Gap, node.rect.y - Gap, node.rect.width + 2 * Gap, node.rect.height + 2 * Gap};
    DrawItem item;
    item.shape = SpriteShape::RoundedRect;
    item.params.cornerRadius = std::min(r.width, r.height) / 2;
    item.params.thickness = Width;
    item.color = Color{1, 1, 1, 0.9f * node.alpha};
    ctx.AddQuad(node, r, item);
}

}  // namespace

size_t UiRenderer::SubmitCanvas(Canvas& canvas, DrawList& out, int layer, Renderer* renderer) {
    UiFrame frame;
    frame.BuildCanvas(canvas);
    const size_t before = out.Size();
    UiDrawContext ctx(out, canvas, layer, renderer);
    for (const UiNode& node : frame.Nodes()) {
        // Alpha is a product down the tree, so everything under a fully faded group is skipped
        // too, masks included.
        if (node.alpha <= 0) continue;
        for (const auto& c : node.object->Components()) {
            if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->isActiveAndEnabled()) g->Draw(ctx, node);
        }
        if (auto* mask = node.object->GetComponent<RectMask>(); mask && mask->enabled()) ctx.AddMask(node);
    }
    // An element that is not in this canvas's frame has a negative index and gets no ring here.
    if (auto* router = canvas.engine().FindService<UiInputRouter>())
        if (GameObject* focused = router->FocusRingTarget())
            if (int i = frame.IndexOf(*focused); i >= 0) AddFocusRing(ctx, frame.Nodes()[i]);
    return out.Size() - before;
}

}  // namespace lumen
