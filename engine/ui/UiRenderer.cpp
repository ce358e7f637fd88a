#include "engine/ui/UiRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/UiDrawContext.h"
#include "engine/ui/UiFrame.h"

namespace lumen {

size_t UiRenderer::SubmitCanvas(Canvas& canvas, DrawList& out, int layer, Renderer* renderer) {
    UiFrame frame;
    frame.BuildCanvas(canvas);
    const size_t before = out.Size();
    UiDrawContext ctx(out, canvas, layer, renderer);
    for (const UiNode& node : frame.Nodes()) {
        if (node.alpha <= 0) continue;
        for (const auto& c : node.object->Components()) {
            if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->isActiveAndEnabled()) g->Draw(ctx, node);
        }
        if (auto* mask = node.object->GetComponent<RectMask>(); mask && mask->enabled()) ctx.AddMask(node);
    }
    return out.Size() - before;
}

}  // namespace lumen
