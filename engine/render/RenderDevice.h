#pragma once
// The drawing backend behind the Renderer: GL on desktop and web, a null device headless.
// Only the Renderer and post effects talk to it; everything else submits DrawItems.
//
// Colours in targets are premultiplied: the sprite shader writes (rgb·a, a) for alpha blending
// and (rgb·a, 0) for additive, so both blend as (ONE, ONE_MINUS_SRC_ALPHA) in one batch.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace lumen {

class WorkerPool;

using DeviceTexture = uint32_t;  ///< 0 = none (samples as white)
using DeviceTarget = uint32_t;   ///< 0 = the window
using EffectId = uint32_t;       ///< 0 = none

/// One sprite as the GPU sees it: seven vec4 attributes per instance.
struct SpriteInstance {
    float xform[4];   ///< a, b, c, d of local → pass space
    float origin[4];  ///< tx, ty, size.x, size.y
    float color[4];   ///< straight alpha
    float shape0[4];  ///< cornerRadius, thickness, softness, innerRatio
    float shape1[4];  ///< angle, arc1, arc2, sides
    float uv[4];      ///< x, y, w, h
    float kind[4];    ///< shape, icon, flags (1 additive, 2 inside mask, 4 outside mask), 0
};

enum class BatchKind : uint8_t { Mask, Color };

/// A rectangle of a target's pixels, from its bottom-left corner.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
};

/// What the sprites of a batch need of the sprite shader. Software rasterisers run every
/// branch of a shader for every pixel, so the device draws a batch with a program built for
/// just these (0 = everything).
namespace SpriteFeature {
constexpr uint32_t Box = 1;      ///< Rect, RoundedRect
constexpr uint32_t Circle = 2;
constexpr uint32_t Outline = 4;  ///< a box or circle drawn as an outline
constexpr uint32_t Ring = 8;     ///< Ring, ArcRing
constexpr uint32_t Arc = 16;     ///< ArcRing's cut
constexpr uint32_t Glow = 32;
constexpr uint32_t Mask = 64;    ///< visible only inside or outside the mask
constexpr uint32_t Star = 128;
constexpr uint32_t Polygon = 256;
constexpr uint32_t Texture = 512;  ///< Textured, Glyph
/// One bit per SpriteIcon (1..15) from bit 17 up.
constexpr uint32_t Icon(uint8_t icon) { return icon > 0 && icon < 16 ? 1u << (16 + icon) : 0; }
}  // namespace SpriteFeature

/// A run of instances drawn with one call.
struct SpriteBatch {
    BatchKind kind = BatchKind::Color;
    DeviceTexture texture = 0;
    bool extended = false;  ///< drawn with the extended program (UsesExtendedProgram)
    uint32_t features = 0;  ///< SpriteFeature bits of its sprites
    uint32_t first = 0;
    uint32_t count = 0;
};

/// One pass: instances in a coordinate space mapped to clip space by `toClip`.
struct SpritePass {
    DeviceTarget target = 0;
    int width = 0, height = 0;
    bool clear = false;
    Color clearColor = Color::Clear();
    Affine2 toClip;           ///< pass space → clip space (-1..1, y up)
    bool yDown = false;       ///< pass space has y down (screen): shapes are flipped back upright
    bool usesMask = false;    ///< some instance tests the mask: clear it (and draw Mask batches) first
    const SpriteInstance* instances = nullptr;
    size_t instanceCount = 0;
    const SpriteBatch* batches = nullptr;
    size_t batchCount = 0;
};

class RenderDevice {
public:
    virtual ~RenderDevice() = default;
    /// True when the device really draws.
    virtual bool IsGpu() const = 0;
    /// Threads the device draws on itself (started on first ask), which the frame's assembly
    /// may borrow while the device waits for it; null when it has none.
    virtual WorkerPool* Workers() { return nullptr; }

    virtual DeviceTexture CreateTexture(int width, int height, TextureFormat format, const void* pixels) = 0;
    virtual void UpdateTexture(DeviceTexture tex, int x, int y, int width, int height, const void* pixels) = 0;
    virtual void DestroyTexture(DeviceTexture tex) = 0;

    /// An offscreen RGBA8 colour target with its texture; resized in place by ResizeTarget.
    virtual DeviceTarget CreateTarget(int width, int height) = 0;
    virtual void ResizeTarget(DeviceTarget target, int width, int height) = 0;
    virtual DeviceTexture TargetTexture(DeviceTarget target) const = 0;
    virtual void DestroyTarget(DeviceTarget target) = 0;

    /// Starts a frame drawn into a window of width × height pixels.
    virtual void BeginFrame(int width, int height) = 0;
    /// Draws the pass's batches in order; returns the number of draw calls issued.
    virtual uint32_t DrawSprites(const SpritePass& pass) = 0;

    /// A full-target effect from the body of a fragment shader. The body sees `vec2 vUv`,
    /// samplers `uTex0`..`uTex3`, `vec4 uParams[4]`, `vec2 uTexel` (1 / target size of
    /// uTex0) and writes `fragColor`; the version line and precision are added for it.
    virtual EffectId CreateEffect(const std::string& fragmentBody) = 0;
    /// Draws `effect` over all of `target` (0 = window) with up to 4 input textures and 4
    /// vec4 parameters. `blend` adds the result (premultiplied over) instead of replacing.
    virtual void DrawEffect(EffectId effect, DeviceTarget target, const DeviceTexture* textures, int textureCount,
                            const float* params, int paramVec4Count, bool blend) = 0;
    /// Limits the effects drawn from now on to `region` of their target; the pixels outside
    /// keep what they had. nullptr draws whole targets again.
    virtual void SetEffectRegion(const PixelRect* region) = 0;
    /// Like DrawEffect, but multiplies the colour already in `target` by the effect's colour,
    /// keeping the target's alpha (lighting a picture without copying it first).
    virtual void MultiplyEffect(EffectId effect, DeviceTarget target, const DeviceTexture* textures, int textureCount,
                                const float* params, int paramVec4Count) = 0;

    /// RGBA8 pixels of `target` (0 = window), rows top first. False when nothing can be read.
    virtual bool ReadPixels(DeviceTarget target, std::vector<uint8_t>& rgba, int& width, int& height) = 0;
    virtual void EndFrame() = 0;
};

}  // namespace lumen
