/*
 * Measures content and viewport in the viewport's local units and scrolls by changing the
 * content's anchoredPosition. Drags, ScrollBy, Reveal and coasting go through MoveContent and then
 * a second MoveContent with ClampOffset, while SetNormalizedAxis writes the position directly.
 * LateUpdate learns the velocity from the content's motion during a drag, coasts on it after
 * release, and reports a changed normalized position.
 */
#include "engine/ui/ScrollView.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

namespace lumen {

RectTransform* ScrollView::View() const {
    if (RectTransform* v = viewport.Get()) return v;
    return gameObject().GetComponent<RectTransform>();
}

void ScrollView::Awake() {
    // An existing mask is kept, so a viewport prepared beforehand does not get a second one.
    if (RectTransform* v = View(); v && !v->GetComponent<RectMask>()) v->gameObject().AddComponent<RectMask>();
}

Rect ScrollView::ViewBounds() const {
    RectTransform* v = View();
    return v ? v->rect() : Rect{};
}

Rect ScrollView::ContentBounds() const {
    RectTransform* c = content.Get();
    RectTransform* v = View();
    if (!c || !v) return {};
    // Going through canvas space lets the content be nested, scaled or rotated relative to the
    // viewport; the bounds are then taken over all four corners.
    const Affine2 toView = v->LocalToCanvas().Inverse() * c->LocalToCanvas();
    const Rect r = c->rect();
    Vec2 pts[4] = {toView.Apply({r.x, r.y}), toView.Apply({r.x + r.width, r.y}), toView.Apply({r.x, r.y + r.height}),
                   toView.Apply({r.x + r.width, r.y + r.height})};
    Vec2 lo = pts[0], hi = pts[0];
    for (Vec2 p : pts) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

float ScrollView::horizontalNormalizedPosition() const {
    const Rect c = ContentBounds(), v = ViewBounds();
    const float hidden = c.width - v.width;
    // When nothing is hidden the ratio below would divide by zero or a negative number, so the
    // answer is just one of the two ends.
    if (hidden <= 0) return v.x > c.x ? 1.0f : 0.0f;
    // Content starting at -150 and 500 wide in a view from 0 to 200 hides 300, so the position is
    // 150 / 300 = 0.5.
    return (v.x - c.x) / hidden;
}

float ScrollView::verticalNormalizedPosition() const {
    const Rect c = ContentBounds(), v = ViewBounds();
    const float hidden = c.height - v.height;
    if (hidden <= 0) return v.y > c.y ? 1.0f : 0.0f;
    return (v.y - c.y) / hidden;
}

void ScrollView::SetNormalizedPosition(Vec2 n) {
    SetNormalizedAxis(0, n.x);
    SetNormalizedAxis(1, n.y);
}

void ScrollView::SetNormalizedAxis(int axis, float value) {
    const Rect c = ContentBounds(), v = ViewBounds();
    const float hidden = axis == 0 ? c.width - v.width : c.height - v.height;
    if (hidden <= 0) return;  // nothing to scroll
    const float viewMin = axis == 0 ? v.x : v.y;
    const float contentMin = axis == 0 ? c.x : c.y;
    // The getter's formula solved for the content's start: with 300 hidden, a value of 0.5 puts it
    // 150 before the view's start.
    const float wantMin = viewMin - value * hidden;
    Vec2 offset = axis == 0 ? Vec2{wantMin - contentMin, 0} : Vec2{0, wantMin - contentMin};
    RectTransform* content_ = content.Get();
    RectTransform* view = View();
    if (!content_ || !view) return;
    // Setting a position is a jump: bypass the axis switches, which only govern dragging.
    Transform* parent = content_->transform().parent();
    const Affine2 parentToCanvas = parent ? RectTransform::LocalToCanvasOf(parent->gameObject()) : Affine2{};
    const Vec2 canvasOffset = view->LocalToCanvas().ApplyVector(offset);
    // The offset is a displacement, not a point, so only rotation and scale apply: from view units
    // to canvas units, then to those of the content's parent, in which anchoredPosition counts.
    content_->anchoredPosition += parentToCanvas.Inverse().ApplyVector(canvasOffset);
    velocity_ = {};
}

void ScrollView::MoveContent(Vec2 offset) {
    if (!horizontal) offset.x = 0;
    if (!vertical) offset.y = 0;
    RectTransform* c = content.Get();
    RectTransform* view = View();
    if (!c || !view || (offset.x == 0 && offset.y == 0)) return;
    Transform* parent = c->transform().parent();
    const Affine2 parentToCanvas = parent ? RectTransform::LocalToCanvasOf(parent->gameObject()) : Affine2{};
    c->anchoredPosition += parentToCanvas.Inverse().ApplyVector(view->LocalToCanvas().ApplyVector(offset));
}

void ScrollView::ScrollBy(Vec2 offset) {
    velocity_ = {};
    MoveContent(offset);
    // The limits are measured after the first move, so this takes back just the overshoot.
    MoveContent(ClampOffset());
}

void ScrollView::Reveal(const RectTransform& target) {
    RectTransform* v = View();
    if (!v) return;
    const Affine2 toView = v->LocalToCanvas().Inverse() * target.LocalToCanvas();
    const Rect r = target.rect();
    Vec2 lo = toView.Apply({r.x, r.y}), hi = lo;
    for (Vec2 p : {Vec2{r.x + r.width, r.y}, Vec2{r.x, r.y + r.height}, Vec2{r.x + r.width, r.y + r.height}}) {
        const Vec2 q = toView.Apply(p);
        lo = {std::min(lo.x, q.x), std::min(lo.y, q.y)};
        hi = {std::max(hi.x, q.x), std::max(hi.y, q.y)};
    }
    const Rect view = ViewBounds();
    // With a view of 0 to 200, a target at 180 to 230 gives -30. The low edge is tested first, so
    // it wins when both edges stick out.
    auto shift = [](float lo, float hi, float viewLo, float viewHi) {
        if (lo < viewLo) return viewLo - lo;
        if (hi > viewHi) return viewHi - hi;
        return 0.0f;
    };
    ScrollBy({shift(lo.x, hi.x, view.x, view.x + view.width), shift(lo.y, hi.y, view.y, view.y + view.height)});
}

Vec2 ScrollView::ClampOffset() const {
    if (movementType == ScrollMovementType::Unrestricted) return {};
    const Rect c = ContentBounds(), v = ViewBounds();
    Vec2 off;
    // Horizontal: content wider than the view must cover it; narrower content sits at the left.
    if (c.width >= v.width) {
        // Content from -350 to 150 in a view of 0 to 200 leaves a gap of 50 on the right, so the
        // next branch returns 50.
        if (c.x > v.x) off.x = v.x - c.x;
        else if (c.x + c.width < v.x + v.width) off.x = (v.x + v.width) - (c.x + c.width);
    } else {
        off.x = v.x - c.x;
    }
    if (c.height >= v.height) {
        if (c.y > v.y) off.y = v.y - c.y;
        else if (c.y + c.height < v.y + v.height) off.y = (v.y + v.height) - (c.y + c.height);
    } else {
        // y runs up, so the upper edges are matched here, unlike the minimum edges in x.
        off.y = (v.y + v.height) - (c.y + c.height);
    }
    return off;
}

Vec2 ScrollView::PointerInView(const UiPointerEventData& e) const {
    RectTransform* v = View();
    return v ? v->LocalToCanvas().Inverse().Apply(e.CanvasPosition()) : e.CanvasPosition();
}

void ScrollView::OnBeginDrag(const UiPointerEventData& e) {
    dragging_ = true;
    velocity_ = {};
    dragStartPointer = PointerInView(e);
    dragStartContent = ContentBounds().Min();
}

void ScrollView::OnDrag(const UiPointerEventData& e) {
    if (!dragging_) return;
    const Vec2 pointerDelta = PointerInView(e) - dragStartPointer;
    // Built from the values at drag start, not from the last event, so clamping does not add up:
    // content pulled past a limit waits there until the pointer returns to where it crossed it.
    const Vec2 want = dragStartContent + pointerDelta;
    MoveContent(want - ContentBounds().Min());
    MoveContent(ClampOffset());
}

// The velocity is left as it is, for LateUpdate to coast on.
void ScrollView::OnEndDrag(const UiPointerEventData& e) { dragging_ = false; }

void ScrollView::LateUpdate() {
    const float dt = time().unscaledDeltaTime;
    if (!dragging_ && inertia && dt > 0 && velocity_.LengthSquared() > 0) {
        // The power makes the decay independent of the frame rate: at 0.135, two steps of half a
        // second leave about 0.367 * 0.367 = 0.135.
        velocity_ *= std::pow(decelerationRate, dt);
        // Decay alone would only approach zero, so slow motion is cut off here.
        if (velocity_.Length() < 1) velocity_ = {};
        MoveContent(velocity_ * dt);
        const Vec2 clampOff = ClampOffset();
        // Only the axis that ran into a limit stops; the other keeps coasting.
        if (clampOff.x != 0) velocity_.x = 0;
        if (clampOff.y != 0) velocity_.y = 0;
        MoveContent(clampOff);
    } else if (!dragging_) {
        if (!inertia) velocity_ = {};
        // The clamp also runs at rest, so content that falls outside the limits after a resize is
        // brought back.
        MoveContent(ClampOffset());
    }
    const Vec2 nowMin = ContentBounds().Min();
    // The first step has no earlier position to compare with, hence haveLast_.
    if (dragging_ && dt > 0 && haveLast_) {
        // Smoothed so one jittery step does not decide the fling.
        const Vec2 v = (nowMin - lastContentMin_) / dt;
        // At a dt of 0.016 the new sample weighs 0.16; from 0.1 upward it replaces the old
        // velocity.
        velocity_ = Vec2::Lerp(velocity_, v, std::min(1.0f, dt * 10));
    }
    lastContentMin_ = nowMin;
    haveLast_ = true;
    const Vec2 n = normalizedPosition();
    if (!(n == lastNotified_)) {
        lastNotified_ = n;
        onValueChanged.Invoke(n);
    }
}

}  // namespace lumen
