#include "engine/render/gl/GlSpriteGeometry.h"

#include <algorithm>
#include <cmath>

#include "engine/render/SpriteShape.h"

namespace lumen {

namespace {

/// Shapes drawn entirely inside the disc of radius min(half size) (plus the antialiased edge),
/// so a square around that disc holds every pixel they colour, however they are turned.
bool IsRound(SpriteShape s) {
    switch (s) {
        case SpriteShape::Circle:
        case SpriteShape::Ring:
        case SpriteShape::ArcRing:
        case SpriteShape::Star:
        case SpriteShape::Polygon:
        case SpriteShape::Glow: return true;
        default: return false;
    }
}

constexpr uint32_t RoundFeatures = SpriteFeature::Circle | SpriteFeature::Outline | SpriteFeature::Ring |
                                   SpriteFeature::Arc | SpriteFeature::Glow | SpriteFeature::Mask |
                                   SpriteFeature::Star | SpriteFeature::Polygon;

float Length(float x, float y) { return std::sqrt(x * x + y * y); }

uint8_t Unorm(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

/// Window pixels per local unit along each local axis of a sprite: (xx, xy) for its x axis,
/// (yx, yy) for its y axis.
struct PixelAxes {
    float xx, xy, yx, yy;
};

PixelAxes PixelAxesOf(const SpritePass& pass, const SpriteInstance& in, int width, int height) {
    const Affine2& P = pass.toClip;
    const float ma = in.xform[0], mb = in.xform[1], mc = in.xform[2], md = in.xform[3];
    return {(P.a * ma + P.c * mb) * width * 0.5f, (P.b * ma + P.d * mb) * height * 0.5f,
            (P.a * mc + P.c * md) * width * 0.5f, (P.b * mc + P.d * md) * height * 0.5f};
}

/// Where a round sprite lies in the window and how its pixels map to local units.
struct RoundFootprint {
    float toLocal[4];  ///< window pixels (y up) → local units, a 2×2 matrix by columns
    float px;          ///< local units per pixel, as the shader measures it
    float size;        ///< the side of the square of pixels that holds the whole sprite
    float cx, cy;      ///< centre in window pixels from the bottom-left corner
};

/// False when the sprite is squashed flat and covers nothing.
bool FootprintOf(const SpritePass& pass, const SpriteInstance& in, int width, int height, SpriteShape shape,
                 const PixelAxes& axes, RoundFootprint& f) {
    const Affine2& P = pass.toClip;
    const float sx = in.origin[2], sy = in.origin[3];
    const float hx = std::fabs(sx) * 0.5f, hy = std::fabs(sy) * 0.5f;
    const float softness = in.shape0[2];
    // Window pixels (y up) per local unit, by columns; a negative size mirrors its axis.
    const float fx = sx < 0 ? -1.0f : 1.0f, fy = sy < 0 ? -1.0f : 1.0f;
    const float l00 = axes.xx * fx, l10 = axes.xy * fx, l01 = axes.yx * fy, l11 = axes.yy * fy;
    const float det = l00 * l11 - l01 * l10;
    if (!(std::fabs(det) > 1e-12f)) return false;
    const float i00 = l11 / det, i10 = -l10 / det, i01 = -l01 / det, i11 = l00 / det;
    // The shader's measure of local units per pixel (what fwidth gives on a quad): the soft
    // edge fades out within half of it plus half the softness outside the disc.
    const float px = 0.7071f * Length(std::fabs(i00) + std::fabs(i01), std::fabs(i10) + std::fabs(i11));
    const float reach = std::min(hx, hy) + 0.5f * (px + (shape == SpriteShape::Glow ? 0.0f : softness));
    // The square holding that disc, with a quarter pixel to spare on each side.
    f.size = 2.0f * reach * std::max(Length(l00, l01), Length(l10, l11)) + 0.5f;
    f.cx = (P.a * in.origin[0] + P.c * in.origin[1] + P.tx + 1.0f) * width * 0.5f;
    f.cy = (P.b * in.origin[0] + P.d * in.origin[1] + P.ty + 1.0f) * height * 0.5f;
    f.toLocal[0] = i00;
    f.toLocal[1] = i10;
    f.toLocal[2] = i01;
    f.toLocal[3] = i11;
    f.px = px;
    return true;
}

}  // namespace

bool GlSpriteGeometry::DrawsAsSoftDiscs(const SpritePass& pass, const SpriteBatch& batch) {
    return batch.kind == BatchKind::Color && batch.features == SpriteFeature::Circle && !batch.extended && !pass.yDown;
}

void GlSpriteGeometry::DescribeDisc(const SpritePass& pass, const SpriteInstance& in, int width, int height,
                                    SoftDisc& out) {
    out = SoftDisc{};
    RoundFootprint f;
    if (!FootprintOf(pass, in, width, height, SpriteShape::Circle, PixelAxesOf(pass, in, width, height), f)) return;
    const float i00 = f.toLocal[0], i10 = f.toLocal[1], i01 = f.toLocal[2], i11 = f.toLocal[3];
    out.cx = f.cx;
    out.cy = f.cy;
    out.qxx = i00 * i00 + i10 * i10;
    out.qxy = 2.0f * (i00 * i01 + i10 * i11);
    out.qyy = i01 * i01 + i11 * i11;
    // As the plain-disc shader has it: one pixel plus the softness to fade over, centred on
    // the rim, and the colour as the bytes the GPU would be given (never an added one).
    const float fade = std::max(f.px, 1e-6f) + in.shape0[2];
    out.edge = std::min(std::fabs(in.origin[2]), std::fabs(in.origin[3])) * 0.5f + 0.5f * fade;
    out.invFade = 1.0f / fade;
    out.halfSquare = f.size * 0.5f;
    float c[4];
    for (int i = 0; i < 4; ++i) c[i] = Unorm(in.color[i]) / 255.0f;
    for (int i = 0; i < 3; ++i) out.premul[i] = c[i] * c[3];
    out.premul[3] = c[3];
}

void GlSpriteGeometry::Describe(const SpritePass& pass, const SpriteInstance& in, int width, int height,
                                float maxPointSize, Sprite& out) const {
    const float hx = std::fabs(in.origin[2]) * 0.5f, hy = std::fabs(in.origin[3]) * 0.5f;
    const PixelAxes axes = PixelAxesOf(pass, in, width, height);
    // The quad is padded by one pixel so the antialiased edge is not cut off.
    const float ppu = std::max(std::min(Length(axes.xx, axes.xy), Length(axes.yx, axes.yy)), 1e-6f);
    const float softness = in.shape0[2];
    const auto shape = static_cast<SpriteShape>(static_cast<int>(in.kind[0] + 0.5f));
    out.pad = 1.0f / ppu + (shape == SpriteShape::Glow ? 0.0f : softness * 0.5f);

    QuadVertex& v = out.corner;
    v = QuadVertex{};
    for (int i = 0; i < 4; ++i) v.color[i] = Unorm(in.color[i]);
    switch (shape) {
        case SpriteShape::Ring:
            v.params[0] = in.shape0[1];
            break;
        case SpriteShape::ArcRing: {
            float arc1 = std::max(in.shape1[1], 0.0f), arc2 = std::max(in.shape1[2], 0.0f);
            v.params[0] = in.shape0[1];
            v.params[1] = in.shape1[0] + arc1;  // where the visible arc starts
            v.params[2] = 360.0f - arc1 - arc2; // how far it runs counter-clockwise
            break;
        }
        case SpriteShape::Star:
            v.params[0] = in.shape0[0];
            v.params[1] = in.shape1[3];
            v.params[2] = in.shape0[3];
            break;
        case SpriteShape::Polygon:
            v.params[0] = in.shape0[0];
            v.params[1] = in.shape1[3];
            break;
        case SpriteShape::Textured:
        case SpriteShape::Glyph:
            for (int i = 0; i < 4; ++i) v.params[i] = in.uv[i];
            break;
        default:  // Rect, RoundedRect, Circle
            v.params[0] = in.shape0[0];
            v.params[1] = in.shape0[1];
            break;
    }
    float iconSlot = in.kind[1];
    if (shape == SpriteShape::Textured)  // textures take no icon: the slot holds the corners
        iconSlot = std::round(std::clamp(in.shape0[0], 0.0f, std::min(hx, hy)) * 4.0f);
    v.misc[0] = in.kind[0] + 16.0f * iconSlot;
    v.misc[1] = in.kind[2];
    v.misc[2] = softness;
    v.misc[3] = pass.yDown ? -1.0f : 1.0f;
    v.half[0] = hx;
    v.half[1] = hy;

    out.fitsPoint = false;
    if (maxPointSize <= 0 || pass.yDown || !IsRound(shape)) return;
    RoundFootprint f;
    if (!FootprintOf(pass, in, width, height, shape, axes, f)) return;
    // Points are clipped by their centre, so one whose centre leaves the window would vanish.
    if (!(f.size <= maxPointSize) || !(f.cx >= 0.5f && f.cx <= width - 0.5f && f.cy >= 0.5f && f.cy <= height - 0.5f))
        return;

    PointVertex& p = out.point;
    p.center[0] = in.origin[0];
    p.center[1] = in.origin[1];
    for (int i = 0; i < 4; ++i) {
        p.color[i] = v.color[i];
        p.params[i] = v.params[i];
        p.misc[i] = v.misc[i];
    }
    p.misc[3] = f.size;
    for (int i = 0; i < 4; ++i) p.toLocal[i] = f.toLocal[i];
    p.half[0] = hx;
    p.half[1] = hy;
    p.half[2] = f.px;
    out.fitsPoint = true;
}

void GlSpriteGeometry::AddQuad(const Sprite& s, const SpriteInstance& in) {
    const float ma = in.xform[0], mb = in.xform[1], mc = in.xform[2], md = in.xform[3];
    const float hx = s.corner.half[0], hy = s.corner.half[1];
    const float fx = in.origin[2] < 0 ? -1.0f : 1.0f, fy = in.origin[3] < 0 ? -1.0f : 1.0f;
    for (int c = 0; c < 4; ++c) {
        float lx = (c & 1 ? 1.0f : -1.0f) * (hx + s.pad);
        float ly = (c & 2 ? 1.0f : -1.0f) * (hy + s.pad);
        float ux = lx * fx, uy = ly * fy;
        QuadVertex& out = quads_.emplace_back(s.corner);
        out.posLocal[0] = ma * ux + mc * uy + in.origin[0];
        out.posLocal[1] = mb * ux + md * uy + in.origin[1];
        out.posLocal[2] = lx;
        out.posLocal[3] = ly;
    }
}

void GlSpriteGeometry::Build(const SpritePass& pass, int width, int height, float maxPointSize,
                             const std::vector<bool>& softDiscs) {
    quads_.clear();
    points_.clear();
    runs_.clear();
    quads_.reserve(pass.instanceCount * 4);
    for (size_t bi = 0; bi < pass.batchCount; ++bi) {
        const SpriteBatch& b = pass.batches[bi];
        const uint32_t first = std::min<uint32_t>(b.first, static_cast<uint32_t>(pass.instanceCount));
        const uint32_t count = std::min<uint32_t>(b.count, static_cast<uint32_t>(pass.instanceCount) - first);
        if (bi < softDiscs.size() && softDiscs[bi]) {
            Run run;
            run.discs = true;
            run.first = first;
            run.count = count;
            runs_.push_back(run);
            continue;
        }
        // Mask batches draw into the mask with the quad program; only colour batches of round
        // shapes are worth a look.
        const bool mayUsePoints = b.kind == BatchKind::Color && (b.features & ~RoundFeatures) == 0 && maxPointSize > 0;
        sprites_.resize(count);
        bool allPoints = mayUsePoints && count > 0;
        for (uint32_t i = 0; i < count; ++i) {
            Describe(pass, pass.instances[first + i], width, height, mayUsePoints ? maxPointSize : 0.0f, sprites_[i]);
            allPoints = allPoints && sprites_[i].fitsPoint;
        }
        Run run;
        run.points = allPoints;
        run.count = count;
        if (allPoints) {
            run.first = static_cast<uint32_t>(points_.size());
            for (uint32_t i = 0; i < count; ++i) points_.push_back(sprites_[i].point);
        } else {
            run.first = static_cast<uint32_t>(quads_.size() / 4);
            for (uint32_t i = 0; i < count; ++i) AddQuad(sprites_[i], pass.instances[first + i]);
        }
        runs_.push_back(run);
    }
}

}  // namespace lumen
