#pragma once
// A scrolling viewport: the content rectangle moves under a clipped viewport when dragged,
// keeps moving with inertia after release, and is clamped so it never leaves gaps (with
// movementType Clamped). Normalized positions run 0..1 per axis: horizontal 0 = left end,
// vertical 0 = bottom end, 1 = top end. Content smaller than the viewport sits at the left /
// top. Motion runs on real time, so a paused game still scrolls. The viewport (this object
// unless set) gets a RectMask on Awake.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiCallbacks.h"
#include "engine/ui/UiPointerHandler.h"

namespace lumen {

class RectTransform;

enum class ScrollMovementType { Unrestricted, Clamped };

class ScrollView : public Component, public UiPointerHandler {
public:
    Ref<RectTransform> content;
    /// Clipping and reference rectangle; this object's when empty.
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    ScrollMovementType movementType = ScrollMovementType::Clamped;
    bool inertia = true;
    /// Fraction of the velocity left after one second of coasting.
    float decelerationRate = 0.135f;
    /// Invoked with normalizedPosition whenever the content moved during a step.
    UiCallbacks<Vec2> onValueChanged;

    Vec2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
    void SetNormalizedPosition(Vec2 v);
    float horizontalNormalizedPosition() const;
    float verticalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float v) { SetNormalizedAxis(0, v); }
    void SetVerticalNormalizedPosition(float v) { SetNormalizedAxis(1, v); }
    /// Content velocity in viewport units per second.
    Vec2 velocity() const { return velocity_; }
    void StopMovement() { velocity_ = {}; }
    bool IsDragging() const { return dragging_; }
    /// Moves the content by `offset` viewport units (mouse wheel), along the scrolled axes,
    /// kept inside the clamp limits; stops any coasting.
    void ScrollBy(Vec2 offset);
    /// Scrolls just far enough that `target` (inside the content) lies wholly in the viewport.
    void Reveal(const RectTransform& target);

    /// Content and viewport bounds in the viewport's local units.
    Rect ContentBounds() const;
    Rect ViewBounds() const;

    bool TakesDrag() const override { return true; }
    void OnInitializePotentialDrag(const UiPointerEventData& e) override { velocity_ = {}; }
    void OnBeginDrag(const UiPointerEventData& e) override;
    void OnDrag(const UiPointerEventData& e) override;
    void OnEndDrag(const UiPointerEventData& e) override;

    void Awake() override;
    void LateUpdate() override;

private:
    RectTransform* View() const;
    Vec2 PointerInView(const UiPointerEventData& e) const;
    void SetNormalizedAxis(int axis, float v);
    /// Moves the content by `offset` viewport units (axes not scrolled are ignored).
    void MoveContent(Vec2 offset);
    /// The offset that brings the content back inside the clamp limits.
    Vec2 ClampOffset() const;

    bool dragging_ = false;
    Vec2 dragStartPointer;
    Vec2 dragStartContent;  // content bounds' min at drag start
    Vec2 velocity_;
    Vec2 lastContentMin_;
    bool haveLast_ = false;
    Vec2 lastNotified_{-1, -1};
};

}  // namespace lumen
