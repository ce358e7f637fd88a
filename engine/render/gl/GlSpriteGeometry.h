#pragma once
// The vertices the GL device draws a sprite pass with. Most batches get four corners per
// sprite (two triangles). A batch whose sprites are all round (circles, rings, arcs, glows,
// stars, polygons) and fit in a point gets one point per sprite instead: a software
// rasteriser shades, sets up and bins a point once, where a quad costs four vertices and two
// triangles, so such batches take about half the work. The picture is the same, since the
// shader works out the same local position for every pixel either way.
#include <cstdint>
#include <vector>

#include "engine/render/RenderDevice.h"
#include "engine/render/SoftDisc.h"

namespace lumen {

class GlSpriteGeometry {
public:
    /// One corner of a quad (60 bytes).
    struct QuadVertex {
        float posLocal[4];  ///< pass-space position, local position
        uint8_t color[4];
        float params[4];
        float misc[4];      ///< shape + 16 × icon, flags, softness, local y sign
        float half[2];
    };
    /// One round sprite drawn as a point (72 bytes).
    struct PointVertex {
        float center[2];    ///< pass-space position
        uint8_t color[4];
        float params[4];
        float misc[4];      ///< shape + 16 × icon, flags, softness, point size in pixels
        float toLocal[4];   ///< window pixels (y up) → local units, a 2×2 matrix by columns
        float half[3];      ///< half size, local units per pixel
    };
    /// How one batch of the pass is drawn: `count` quads or points from `first` on, or for
    /// `discs`, the pass's instances from `first` on by the software disc rasteriser.
    struct Run {
        bool points = false;
        bool discs = false;
        uint32_t first = 0;
        uint32_t count = 0;
    };

    /// `maxPointSize`: the largest point the context draws (0 = never use points);
    /// `softDiscs`: per batch, whether the software disc rasteriser draws it (none if empty).
    void Build(const SpritePass& pass, int width, int height, float maxPointSize,
               const std::vector<bool>& softDiscs = {});
    const std::vector<QuadVertex>& Quads() const { return quads_; }
    const std::vector<PointVertex>& Points() const { return points_; }
    /// One run per batch of the pass, in the same order.
    const std::vector<Run>& Runs() const { return runs_; }

    /// Whether the software disc rasteriser can draw this batch as the plain-disc point
    /// program would: plain filled circles, softened or not. Added sprites must be ruled out
    /// as well (AddsLight): they saturate against the target, which the layer never sees.
    static bool DrawsAsSoftDiscs(const SpritePass& pass, const SpriteBatch& batch);
    static bool AddsLight(const SpriteInstance& in) { return (static_cast<int>(in.kind[2] + 0.5f) & 1) != 0; }
    /// One sprite of such a batch, in a window of width × height pixels.
    static void DescribeDisc(const SpritePass& pass, const SpriteInstance& in, int width, int height, SoftDisc& out);

private:
    /// What the quad and the point of one sprite are made from.
    struct Sprite {
        QuadVertex corner;  ///< the corner with its position left out
        float pad = 0;      ///< local units around the quad for the antialiased edge
        bool fitsPoint = false;
        PointVertex point;
    };
    void Describe(const SpritePass& pass, const SpriteInstance& in, int width, int height, float maxPointSize,
                  Sprite& out) const;
    void AddQuad(const Sprite& s, const SpriteInstance& in);

    std::vector<Sprite> sprites_;
    std::vector<QuadVertex> quads_;
    std::vector<PointVertex> points_;
    std::vector<Run> runs_;
};

}  // namespace lumen
