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

}  // namespace

void GlSpriteGeometry::Describe(const SpritePass& pass, const SpriteInstance& in, int width, int height,
                                float maxPointSize, Sprite& out) const {
    const Affine2& P = pass.toClip;
    const float ma = in.xform[0], mb = in.xform[1], mc = in.xform[2], md = in.xform[3];
    const float sx = in.origin[2], sy = in.origin[3];
    const float hx = std::fabs(sx) * 0.5f, hy = std::fabs(sy) * 0.5f;
    // Window pixels per local unit along each local axis.
    const float cxx = (P.a * ma + P.c * mb) * width * 0.5f, cxy = (P.b * ma + P.d * mb) * height * 0.5f;
    const float cyx = (P.a * mc + P.c * md) * width * 0.5f, cyy = (P.b * mc + P.d * md) * height * 0.5f;
    // The quad is padded by one pixel so the antialiased edge is not cut off.
    const float ppu = std::max(std::min(Length(cxx, cxy), Length(cyx, cyy)), 1e-6f);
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
    // Window pixels (y up) per local unit, by columns; a negative size mirrors its axis.
    const float fx = sx < 0 ? -1.0f : 1.0f, fy = sy < 0 ? -1.0f : 1.0f;
    const float l00 = cxx * fx, l10 = cxy * fx, l01 = cyx * fy, l11 = cyy * fy;
    const float det = l00 * l11 - l01 * l10;
    if (!(std::fabs(det) > 1e-12f)) return;
    const float i00 = l11 / det, i10 = -l10 / det, i01 = -l01 / det, i11 = l00 / det;
    // The shader's measure of local units per pixel (what fwidth gives on a quad): the soft
    // edge fades out within half of it plus half the softness outside the disc.
    const float px = 0.7071f * Length(std::fabs(i00) + std::fabs(i01), std::fabs(i10) + std::fabs(i11));
    const float reach = std::min(hx, hy) + 0.5f * (px + (shape == SpriteShape::Glow ? 0.0f : softness));
    // The square holding that disc, with a quarter pixel to spare on each side.
    const float size = 2.0f * reach * std::max(Length(l00, l01), Length(l10, l11)) + 0.5f;
    // Points are clipped by their centre, so one whose centre leaves the window would vanish.
    const float cx = (P.a * in.origin[0] + P.c * in.origin[1] + P.tx + 1.0f) * width * 0.5f;
    const float cy = (P.b * in.origin[0] + P.d * in.origin[1] + P.ty + 1.0f) * height * 0.5f;
    if (!(size <= maxPointSize) || !(cx >= 0.5f && cx <= width - 0.5f && cy >= 0.5f && cy <= height - 0.5f)) return;

    PointVertex& p = out.point;
    p.center[0] = in.origin[0];
    p.center[1] = in.origin[1];
    for (int i = 0; i < 4; ++i) {
        p.color[i] = v.color[i];
        p.params[i] = v.params[i];
        p.misc[i] = v.misc[i];
    }
    p.misc[3] = size;
    p.toLocal[0] = i00;
    p.toLocal[1] = i10;
    p.toLocal[2] = i01;
    p.toLocal[3] = i11;
    p.half[0] = hx;
    p.half[1] = hy;
    p.half[2] = px;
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

void GlSpriteGeometry::Build(const SpritePass& pass, int width, int height, float maxPointSize) {
    quads_.clear();
    points_.clear();
    runs_.clear();
    quads_.reserve(pass.instanceCount * 4);
    for (size_t bi = 0; bi < pass.batchCount; ++bi) {
        const SpriteBatch& b = pass.batches[bi];
        const uint32_t first = std::min<uint32_t>(b.first, static_cast<uint32_t>(pass.instanceCount));
        const uint32_t count = std::min<uint32_t>(b.count, static_cast<uint32_t>(pass.instanceCount) - first);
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
