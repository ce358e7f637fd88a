/*
 * Converts between window pixels and canvas units and submits the canvas's tree for drawing. Scale
 * and size are worked out from the current screen on each call, so a resize needs no notification.
 * A canvas registers with RenderWorld while enabled, nested or not; whether it is a root is
 * decided at each Submit, so reparenting needs no new registration.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderWorld.h"
#include "engine/ui/UiInputRouter.h"
#include "engine/ui/UiRenderer.h"

namespace lumen {

Vec2 Canvas::ScreenSize() const {
    const ScreenInfo& s = engine().screen();
    // At least 1 pixel each way, so a zero-sized window cannot make the scale 0, which the
    // conversions divide by.
    return {static_cast<float>(std::max(1, s.width)), static_cast<float>(std::max(1, s.height))};
}

float Canvas::ScaleFactor() const {
    if (scaleMode == CanvasScaleMode::ConstantPixelSize) return constantScaleFactor > 0 ? constantScaleFactor : 1;
    const Vec2 screen = ScreenSize();
    const float rx = referenceResolution.x > 0 ? screen.x / referenceResolution.x : 1;
    const float ry = referenceResolution.y > 0 ? screen.y / referenceResolution.y : 1;
    switch (screenMatchMode) {
        case ScreenMatchMode::Expand: return std::min(rx, ry);
        case ScreenMatchMode::Shrink: return std::max(rx, ry);
        case ScreenMatchMode::MatchWidthOrHeight: {
            const float t = Clamp01(matchWidthOrHeight);
            // Averaging logarithms treats doubling and halving as equal and opposite: ratios 2 and
            // 0.5 at t 0.5 give a scale of 1, where a plain average gives 1.25.
            return std::exp2(Lerp(std::log2(rx), std::log2(ry), t));
        }
    }
    return 1;
}

Vec2 Canvas::Size() const { return ScreenSize() / ScaleFactor(); }

Vec2 Canvas::ScreenToCanvas(Vec2 screen) const {
    const float s = ScaleFactor();
    // The flip happens in pixels, before the division: on a 1080-high screen at scale 2, y 80
    // becomes (1080 - 80) / 2 = 500.
    return {screen.x / s, (ScreenSize().y - screen.y) / s};
}

Vec2 Canvas::CanvasToScreen(Vec2 canvas) const {
    const float s = ScaleFactor();
    return {canvas.x * s, ScreenSize().y - canvas.y * s};
}

bool Canvas::IsRootCanvas() const {
    for (Transform* t = transform().parent(); t; t = t->parent())
        if (t->gameObject().GetComponent<Canvas>()) return false;
    return true;
}

void Canvas::Awake() {
    // Routing starts with the first canvas, so pointer events reach the UI from this step on.
    engine().Service<UiInputRouter>();
}

void Canvas::OnEnable() {
    scene().Service<RenderWorld>().AddSource(this);
    registered_ = true;
}

void Canvas::OnDisable() {
    if (registered_) scene().Service<RenderWorld>().RemoveSource(this);
    registered_ = false;
}

void Canvas::Submit(RenderFrame& frame) {
    // A nested canvas is drawn as part of its root's tree.
    if (!IsRootCanvas()) return;
    UiRenderer::SubmitCanvas(*this, frame.screen, frame.layers.IndexOf("UI"), &frame.renderer);
}

}  // namespace lumen
