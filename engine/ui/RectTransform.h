#pragma once
// Rectangle layout of a UI object, beside its Transform. The rectangle is placed inside the
// parent's rectangle by anchors (fractions of the parent, 0,0 = lower-left), a pivot (fraction
// of the own rectangle), an anchored position (pivot offset from the anchor point) and a size
// delta (size beyond the anchors' span). Units are canvas units, y up, origin at the canvas's
// lower-left corner. The Transform's localRotation and localScale apply about the pivot; its
// localPosition is not used for UI objects (move them with anchoredPosition).
//
// A root Canvas's object spans the whole canvas whatever its RectTransform says. An object
// without a RectTransform under a canvas fills its parent (stretched anchors, no offsets).
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace lumen {

class Canvas;
class GameObject;

class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition;
    Vec2 sizeDelta{100, 100};

    /// Own rectangle in local units, relative to the pivot (x, y is the lower-left corner).
    Rect rect() const { return LocalRectOf(gameObject()); }
    Vec2 size() const { Rect r = rect(); return {r.width, r.height}; }

    /// Lower-left corner relative to the lower-left anchor; upper-right relative to the upper-right anchor.
    Vec2 offsetMin() const;
    Vec2 offsetMax() const;
    void SetOffsetMin(Vec2 value);
    void SetOffsetMax(Vec2 value);
    /// Sets sizeDelta so the rectangle gets `size` with the current anchors.
    void SetSizeWithCurrentAnchors(Vec2 size);
    /// Anchors at the parent's corners with zero offsets: the rectangle fills its parent.
    void StretchToParent();

    /// Local units (pivot at the origin) to canvas units of the root canvas.
    Affine2 LocalToCanvas() const { return LocalToCanvasOf(gameObject()); }
    /// Pivot position in canvas units; setting it changes anchoredPosition only.
    Vec2 CanvasPosition() const { return LocalToCanvas().Apply({0, 0}); }
    void SetCanvasPosition(Vec2 canvasPoint);
    /// Pivot position in window pixels (top-left origin, y down); setting it moves the pivot there.
    Vec2 ScreenPosition() const;
    void SetScreenPosition(Vec2 screenPoint);
    /// Corners in canvas units: bottom-left, top-left, top-right, bottom-right.
    std::array<Vec2, 4> CanvasCorners() const;
    /// Axis-aligned bounds of the corners in canvas units.
    Rect CanvasRect() const;
    /// The outermost canvas above (or on) this object, or nullptr.
    Canvas* RootCanvas() const { return RootCanvasOf(gameObject()); }

    // ---- layout of any object (with or without a RectTransform) --------------------------
    /// Rectangle of `go` relative to its pivot, computed from its ancestors.
    static Rect LocalRectOf(const GameObject& go);
    /// Rectangle of `go` given its parent's local rectangle.
    static Rect RectInParent(const GameObject& go, const Rect& parentRect, Vec2* pivotInParent);
    /// Local-to-canvas matrix of `go` (identity for a root canvas object).
    static Affine2 LocalToCanvasOf(const GameObject& go);
    /// Local matrix of `go` in its parent's local space, given the parent's rectangle.
    static Affine2 LocalMatrixIn(const GameObject& go, const Rect& parentRect, Rect* ownRect);
    static Canvas* RootCanvasOf(const GameObject& go);
};

}  // namespace lumen
