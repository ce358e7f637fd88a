/*
 * Flattens a sorted draw list into an instance array and the runs of it that can be drawn
 * together. Build walks the sorted order, drops what would not show, opens or extends a batch and
 * has Pack write the instance, so a batch is a contiguous range. The results stay valid until the
 * next Build, which overwrites them. The two clip functions give the matrices for world and window
 * coordinates.
 */
#include "engine/render/SpriteBatcher.h"

#include <algorithm>

namespace lumen {

namespace {
bool Samples(SpriteShape s) { return s == SpriteShape::Textured || s == SpriteShape::Glyph; }

uint32_t FeaturesOf(const DrawItem& it) {
    uint32_t f = it.mask != MaskInteraction::None ? SpriteFeature::Mask : 0;
    switch (it.shape) {
        case SpriteShape::Rect:
        case SpriteShape::RoundedRect: f |= SpriteFeature::Box; break;
        case SpriteShape::Circle: f |= SpriteFeature::Circle; break;
        case SpriteShape::Ring: f |= SpriteFeature::Ring; break;
        case SpriteShape::ArcRing: f |= SpriteFeature::Ring | SpriteFeature::Arc; break;
        case SpriteShape::Glow: f |= SpriteFeature::Glow; break;
        case SpriteShape::Star: f |= SpriteFeature::Star; break;
        case SpriteShape::Polygon: f |= SpriteFeature::Polygon; break;
        case SpriteShape::Icon: f |= SpriteFeature::Icon(static_cast<uint8_t>(it.icon)); break;
        case SpriteShape::Textured:
        case SpriteShape::Glyph: f |= SpriteFeature::Texture; break;
    }
    // Thickness makes an outline only of boxes and circles; other shapes keep their own flags.
    if (it.params.thickness > 0 && (f & (SpriteFeature::Box | SpriteFeature::Circle))) f |= SpriteFeature::Outline;
    return f;
}
}  // namespace

void SpriteBatcher::Pack(const DrawItem& it, SpriteInstance& o) {
    const Affine2& m = it.transform;
    o.xform[0] = m.a; o.xform[1] = m.b; o.xform[2] = m.c; o.xform[3] = m.d;
    o.origin[0] = m.tx; o.origin[1] = m.ty; o.origin[2] = it.size.x; o.origin[3] = it.size.y;
    o.color[0] = it.color.r; o.color[1] = it.color.g; o.color[2] = it.color.b; o.color[3] = it.color.a;
    const ShapeParams& p = it.params;
    o.shape0[0] = p.cornerRadius; o.shape0[1] = p.thickness; o.shape0[2] = p.softness; o.shape0[3] = p.innerRatio;
    o.shape1[0] = p.angle; o.shape1[1] = p.arc1; o.shape1[2] = p.arc2;
    o.shape1[3] = static_cast<float>(std::clamp(p.sides, 3, 64));
    o.uv[0] = it.uv.x; o.uv[1] = it.uv.y; o.uv[2] = it.uv.width; o.uv[3] = it.uv.height;
    // Distinct powers of two added in a float: an additive item visible inside masks gets 1 + 2 =
    // 3.
    float flags = (it.blend == BlendMode::Additive ? 1.0f : 0.0f) +
                  (it.mask == MaskInteraction::VisibleInsideMask ? 2.0f : 0.0f) +
                  (it.mask == MaskInteraction::VisibleOutsideMask ? 4.0f : 0.0f);
    o.kind[0] = static_cast<float>(it.shape);
    o.kind[1] = static_cast<float>(it.icon);
    o.kind[2] = flags;
    o.kind[3] = 0;
}

void SpriteBatcher::Build(DrawList& list, const TextureResolver& resolve, bool screen) {
    const std::vector<uint32_t>& order = list.SortedOrder(!screen);
    const std::vector<DrawItem>& items = list.Items();
    if (instances_.size() < order.size()) instances_.resize(order.size());
    batches_.clear();
    usesMask_ = false;
    uint32_t n = 0;
    for (uint32_t idx : order) {
        const DrawItem& it = items[idx];
        // A mask counts by its shape, so it stays even at alpha 0.
        if (it.color.a <= 0 && !it.isMask) continue;
        BatchKind kind = it.isMask ? BatchKind::Mask : BatchKind::Color;
        DeviceTexture tex = Samples(it.shape) ? resolve(it.texture) : 0;
        if (Samples(it.shape) && !tex) continue;  // nothing to sample: draw nothing rather than a white box
        if (it.mask != MaskInteraction::None || it.isMask) usesMask_ = true;
        bool extended = screen || UsesExtendedProgram(it.shape);
        // Texture 0 fits any batch. With equal kind and program, the textures 0, 5, 0, 7 give one
        // batch of three instances with texture 5 and a second starting at instance 3.
        bool join = !batches_.empty() && batches_.back().kind == kind && batches_.back().extended == extended &&
                    (tex == 0 || batches_.back().texture == 0 || batches_.back().texture == tex);
        if (!join) batches_.push_back(SpriteBatch{kind, tex, extended, 0, n, 0});
        SpriteBatch& b = batches_.back();
        // A batch opened by an untextured shape takes the first texture that joins it.
        if (tex) b.texture = tex;
        b.features |= FeaturesOf(it);
        b.count++;
        Pack(it, instances_[n++]);
    }
    instanceCount_ = n;
}

Affine2 SpriteBatcher::WorldToClip(const CameraView& view) {
    Vec2 half = view.HalfExtents();
    // Applied right to left: the camera centre moves to the origin, then its rotation is undone.
    // Dividing by the half extents afterwards puts the view's edges at ±1, so neither may be zero.
    Affine2 toView = Affine2::TRS({}, -view.rotation, {1, 1}) * Affine2::TRS(-view.center, 0, {1, 1});
    return Affine2::TRS({}, 0, {1.0f / half.x, 1.0f / half.y}) * toView;
}

Affine2 SpriteBatcher::ScreenToClip(int width, int height) {
    // For 800 × 600, pixel (0, 0) lands on (-1, 1) and (800, 600) on (1, -1).
    return Affine2{2.0f / width, 0, 0, -2.0f / height, -1, 1};
}

}  // namespace lumen
