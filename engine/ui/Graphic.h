#pragma once
// Base of everything a canvas draws (images, text labels, translucent panels). `color` is the
// authored colour; `tint` is set by a Button for its hover/pressed/disabled look; the drawn
// colour is color × tint with alpha × the CanvasGroup alpha.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace lumen {

class UiDrawContext;
struct UiNode;

class Graphic : public Component {
public:
    Color color = Color::White();
    /// Takes part in pointer hit tests (blocks what lies beneath).
    bool raycastTarget = true;

    Color tint() const { return tint_; }
    void SetTint(Color c) { tint_ = c; }
    /// Colour to draw with under a group alpha of `groupAlpha`.
    Color DrawColor(float groupAlpha) const;

    /// Appends this graphic's quads for `node` to the context.
    virtual void Draw(UiDrawContext& ctx, const UiNode& node) = 0;
    /// Whether a point in local units (pivot origin) hits the graphic; default: inside the rect.
    virtual bool HitLocal(Vec2 local, const Rect& rect) const { return rect.Contains(local); }

private:
    Color tint_ = Color::White();
};

}  // namespace lumen
