/*
 * Turns anchors, pivot and offsets into rectangles and matrices by walking up the parent chain on
 * each call; nothing is stored, so results follow the current fields of the ancestors.
 * RectInParent does the arithmetic, and LocalRectOf and LocalToCanvasOf recurse until a root
 * canvas or a parentless object ends the walk. The offset, size and position setters measure the
 * present value and add the difference to sizeDelta, anchoredPosition or both.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace lumen {
namespace {

Canvas* RootCanvasComponent(const GameObject& go) {
    Canvas* c = go.GetComponent<Canvas>();
    return c && c->IsRootCanvas() ? c : nullptr;
}

}  // namespace

Canvas* RectTransform::RootCanvasOf(const GameObject& go) {
    Canvas* found = nullptr;
    // The walk goes on past the first hit, so the last one found, the outermost canvas, wins over
    // nested ones.
    for (const Transform* t = &go.transform(); t; t = t->parent())
        if (Canvas* c = t->gameObject().GetComponent<Canvas>()) found = c;
    return found;
}

Rect RectTransform::RectInParent(const GameObject& go, const Rect& parentRect, Vec2* pivotInParent) {
    const auto* rt = go.GetComponent<RectTransform>();
    Vec2 aMin{0, 0}, aMax{1, 1}, pivot{0.5f, 0.5f}, pos, delta;
    if (rt) {
        aMin = rt->anchorMin; aMax = rt->anchorMax; pivot = rt->pivot;
        pos = rt->anchoredPosition; delta = rt->sizeDelta;
    }
    const Vec2 pMin = parentRect.Min();
    const Vec2 pSize{parentRect.width, parentRect.height};
    const Vec2 anchorLo = pMin + aMin * pSize;
    const Vec2 anchorHi = pMin + aMax * pSize;
    // In a parent 400 wide, anchors 0.25 and 0.75 with a delta of -20 span 200 and give a width of
    // 180. Pivot 0.5 and position 10 then put the pivot at 100 + 100 + 10 = 210 from the parent's
    // left edge.
    const Vec2 size = (anchorHi - anchorLo) + delta;
    const Vec2 pivotPos = anchorLo + (anchorHi - anchorLo) * pivot + pos;
    if (pivotInParent) *pivotInParent = pivotPos;
    return {-size.x * pivot.x, -size.y * pivot.y, size.x, size.y};
}

Rect RectTransform::LocalRectOf(const GameObject& go) {
    if (Canvas* c = RootCanvasComponent(go)) {
        Vec2 s = c->Size();
        return {0, 0, s.x, s.y};
    }
    Transform* parent = go.transform().parent();
    // Without a parent the anchors span nothing, so a RectTransform's size is its sizeDelta alone.
    if (!parent) return RectInParent(go, {0, 0, 0, 0}, nullptr);
    return RectInParent(go, LocalRectOf(parent->gameObject()), nullptr);
}

Affine2 RectTransform::LocalMatrixIn(const GameObject& go, const Rect& parentRect, Rect* ownRect) {
    Vec2 pivotPos;
    Rect r = RectInParent(go, parentRect, &pivotPos);
    if (ownRect) *ownRect = r;
    const Transform& t = go.transform();
    return Affine2::TRS(pivotPos, t.localRotation, t.localScale);
}

Affine2 RectTransform::LocalToCanvasOf(const GameObject& go) {
    if (RootCanvasComponent(go)) return {};
    Transform* parent = go.transform().parent();
    if (!parent) return LocalMatrixIn(go, {0, 0, 0, 0}, nullptr);
    const GameObject& p = parent->gameObject();
    // The parent's matrix stands on the left: a point goes from the object into its parent first,
    // then on to the canvas.
    return LocalToCanvasOf(p) * LocalMatrixIn(go, LocalRectOf(p), nullptr);
}

Vec2 RectTransform::offsetMin() const {
    Rect r = rect();
    Rect parentRect = transform().parent() ? LocalRectOf(transform().parent()->gameObject()) : Rect{};
    Vec2 pivotPos;
    RectInParent(gameObject(), parentRect, &pivotPos);
    Vec2 anchorLo = parentRect.Min() + anchorMin * Vec2{parentRect.width, parentRect.height};
    return pivotPos + r.Min() - anchorLo;
}

Vec2 RectTransform::offsetMax() const {
    Rect r = rect();
    Rect parentRect = transform().parent() ? LocalRectOf(transform().parent()->gameObject()) : Rect{};
    Vec2 pivotPos;
    RectInParent(gameObject(), parentRect, &pivotPos);
    Vec2 anchorHi = parentRect.Min() + anchorMax * Vec2{parentRect.width, parentRect.height};
    return pivotPos + r.Max() - anchorHi;
}

void RectTransform::SetOffsetMin(Vec2 value) {
    // Keep the upper-right edge where it is and move the lower-left one.
    Vec2 change = value - offsetMin();
    sizeDelta -= change;
    // With a change of 10 and pivot 0.25 the width drops by 10 and the pivot moves by 7.5: the
    // left edge moves 7.5 + 2.5 = 10, the right edge 7.5 - 7.5 = 0.
    anchoredPosition += change * (Vec2{1, 1} - pivot);
}

void RectTransform::SetOffsetMax(Vec2 value) {
    Vec2 change = value - offsetMax();
    sizeDelta += change;
    // The mirror case: growth pushes the lower-left edge back by the pivot's share, and this shift
    // cancels it.
    anchoredPosition += change * pivot;
}

void RectTransform::SetSizeWithCurrentAnchors(Vec2 wanted) {
    Vec2 current = size();
    // The size is the anchor span plus sizeDelta, so adding the shortfall works for any span. The
    // pivot point does not depend on sizeDelta and stays put.
    sizeDelta += wanted - current;
}

void RectTransform::StretchToParent() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    anchoredPosition = {};
    sizeDelta = {};
}

void RectTransform::SetCanvasPosition(Vec2 canvasPoint) {
    Transform* parent = transform().parent();
    if (!parent) { anchoredPosition += canvasPoint - CanvasPosition(); return; }
    // anchoredPosition counts in the parent's units, so the parent's rotation and scale are undone
    // before the difference is taken.
    Vec2 inParent = LocalToCanvasOf(parent->gameObject()).Inverse().Apply(canvasPoint);
    Vec2 now;
    RectInParent(gameObject(), LocalRectOf(parent->gameObject()), &now);
    anchoredPosition += inParent - now;
}

Vec2 RectTransform::ScreenPosition() const {
    Canvas* c = RootCanvas();
    Vec2 p = CanvasPosition();
    // With no canvas above, canvas and screen units are treated as the same.
    return c ? c->CanvasToScreen(p) : p;
}

void RectTransform::SetScreenPosition(Vec2 screenPoint) {
    Canvas* c = RootCanvas();
    SetCanvasPosition(c ? c->ScreenToCanvas(screenPoint) : screenPoint);
}

std::array<Vec2, 4> RectTransform::CanvasCorners() const {
    Rect r = rect();
    Affine2 m = LocalToCanvas();
    return {m.Apply({r.x, r.y}), m.Apply({r.x, r.y + r.height}), m.Apply({r.x + r.width, r.y + r.height}),
            m.Apply({r.x + r.width, r.y})};
}

Rect RectTransform::CanvasRect() const {
    auto c = CanvasCorners();
    Vec2 lo = c[0], hi = c[0];
    for (Vec2 p : c) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace lumen
