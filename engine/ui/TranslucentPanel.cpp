/*
 * Draws the filled part of the panel as a textured quad that samples the blur source at the
 * panel's own window position, followed by the tinted shape on the same rectangle; without a
 * source only the tint is drawn.
 */
#include "engine/ui/TranslucentPanel.h"

#include <algorithm>

#include "engine/ui/UiDrawContext.h"
#include "engine/ui/UiNode.h"

namespace lumen {

TranslucentPanel::TranslucentPanel() {
    shape = SpriteShape::RoundedRect;
    params.cornerRadius = 24;
    color = {1, 1, 1, 0.35f};
}

void TranslucentPanel::Draw(UiDrawContext& ctx, const UiNode& node) {
    const Rect filled = FilledRect(node.rect);
    if (filled.width <= 0) return;
    if (blurSource_) {
        // The blurred world under the panel, picked by screen position, then the tint over it.
        DrawItem back;
        back.shape = SpriteShape::Textured;
        back.texture = blurSource_;
        back.color = Color::White().WithAlpha(node.alpha * tint().a);
        const Vec2 screen = ctx.screenSize();
        const Affine2 canvasToScreen{ctx.pixelsPerUnit(), 0, 0, -ctx.pixelsPerUnit(), 0, screen.y};
        const Affine2 m = canvasToScreen * node.toCanvas;
        // Local y runs up, so the top-left corner in the window is the rectangle's high-y edge.
        const Vec2 tl = m.Apply({filled.x, filled.y + filled.height});
        const Vec2 br = m.Apply({filled.x + filled.width, filled.y});
        // Pixels become fractions of the window: a panel from x = 250 to 750 in a window 1000 wide
        // gets u = 0.25 and width 0.5.
        back.uv = {tl.x / screen.x, tl.y / screen.y, (br.x - tl.x) / screen.x, (br.y - tl.y) / screen.y};
        // Same outline as the tint drawn over it.
        if (shape == SpriteShape::RoundedRect) back.params.cornerRadius = params.cornerRadius;
        else if (shape == SpriteShape::Circle) back.params.cornerRadius = 0.5f * std::min(filled.width, filled.height);
        ctx.AddQuad(node, filled, back);
    }
    ctx.AddQuad(node, filled, BaseItem(node.alpha));
}

}  // namespace lumen
