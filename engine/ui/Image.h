#pragma once
// A filled shape in its rectangle: any procedural sprite shape (rounded rect by default a
// plain rect), an icon, or a texture, tinted by the graphic's colour. With fillMethod
// Horizontal only the fillAmount share of the width is drawn, growing from fillOrigin
// (energy bars, progress); fillAmount is clamped to 0..1 when drawn.
#include "engine/render/DrawItem.h"
#include "engine/ui/Graphic.h"

namespace lumen {

enum class ImageFillMethod { None, Horizontal };
enum class ImageFillOrigin { Left, Right };

class Image : public Graphic {
public:
    SpriteShape shape = SpriteShape::Rect;
    SpriteIcon icon = SpriteIcon::None;
    /// Corner radius, outline thickness, arcs...: local (canvas) units.
    ShapeParams params;
    TextureId texture;          ///< for SpriteShape::Textured
    Rect uv{0, 0, 1, 1};
    BlendMode blend = BlendMode::Alpha;

    ImageFillMethod fillMethod = ImageFillMethod::None;
    ImageFillOrigin fillOrigin = ImageFillOrigin::Left;
    float fillAmount = 1;

    /// The drawn part of `rect` after the fill.
    Rect FilledRect(const Rect& rect) const;

    void Draw(UiDrawContext& ctx, const UiNode& node) override;
    /// The unfilled part does not take pointers either.
    bool HitLocal(Vec2 local, const Rect& rect) const override { return FilledRect(rect).Contains(local); }

protected:
    DrawItem BaseItem(float groupAlpha) const;
};

}  // namespace lumen
