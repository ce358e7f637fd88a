#pragma once
// The engine's world post-processing, run by the Renderer between drawing the world and
// showing it (an engine service):
//   1. lighting — when the main camera has an enabled Light2DRenderer: a light map (global
//      lights as ambient, point lights with polygon shadows) multiplies the world, as it is
//      shown unless bloom or blur need the lit world first;
//   2. bloom — bright parts blurred and added back (PostProcessing::bloomAmount > 0);
//   3. blur — the world blurred (PostProcessing::blurAmount > 0), reading the bloom's glow
//      and the light map with the world instead of waiting for them to be laid over it, and
//      shown from its half-size target (PostContext::shown). Under the blur the glow is drawn
//      at an eighth of the size, its first pass beside the light map when there is one;
//   4. blur source — a blurred quarter-size copy of the world for translucent panels,
//      handed to the Renderer as its BlurSource() (PostProcessing::blurSourceEnabled), redrawn
//      in the frames whose screen list samples it, in one pass from the blurred world when
//      there is one. With soft shadows its first pass shares the light map's target, beside
//      the map.
// The stack is installed by the first Light2D/ShadowCaster2D/PostProcessing/Light2DRenderer
// enabled, and hooked into the Renderer by the first PostProcessing or Light2DRenderer.
// Each pass is a few full-frame draws of the device; the world's own draw calls are untouched.
// Without a GPU device nothing runs.
#include <cstdint>
#include <initializer_list>
#include <span>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Texture.h"

namespace lumen {

class Engine;
class Renderer;
class Camera;
class Light2D;
class ShadowCaster2D;
class PostProcessing;
class Light2DRenderer;
struct PostContext;
struct CameraView;

class PostProcessingStack {
public:
    explicit PostProcessingStack(Engine& engine);
    ~PostProcessingStack();
    PostProcessingStack(const PostProcessingStack&) = delete;
    PostProcessingStack& operator=(const PostProcessingStack&) = delete;

    /// Hooks the passes into the Renderer (PostProcessing and Light2DRenderer call it when
    /// enabled). Until then frames go straight to the window and lights only register.
    void Activate();
    bool IsActive() const { return postId_ != 0; }

    void AddLight(Light2D* light);
    void RemoveLight(Light2D* light);
    void AddCaster(ShadowCaster2D* caster);
    void RemoveCaster(ShadowCaster2D* caster);
    size_t LightCount() const { return lights_.size(); }
    size_t CasterCount() const { return casters_.size(); }

    /// The blurred copy of the world (screen-space uv, row 0 at the top), or none without a GPU.
    TextureId BlurSource() const { return blurSourceId_; }

    /// What the last frame ran.
    struct FrameReport {
        bool lighting = false;
        int pointLights = 0;
        bool bloom = false;
        bool blur = false;
        bool blurSource = false;
        uint32_t drawCalls = 0;  ///< full-frame passes issued
    };
    const FrameReport& lastFrame() const { return report_; }

    /// The camera frames are drawn through: the active scene's main camera, else the
    /// persistent scene's; null without one.
    static Camera* MainCameraOf(Engine& engine);

    /// World (x, y) → light-map view units: origin at the view's bottom-left corner, world
    /// units, axes along the view (rotation removed).
    static Vec2 ToViewUnits(const CameraView& view, Vec2 world);

private:
    struct Target {
        DeviceTarget id = 0;
        int width = 0, height = 0;
    };
    void Run(PostContext& ctx);
    void Recreate(RenderDevice& device);
    void Fit(RenderDevice& device, Target& t, int width, int height);
    Camera* MainCamera() const;
    void Draw(RenderDevice& device, EffectId effect, DeviceTarget target, std::initializer_list<DeviceTexture> textures,
              const float* params, int vec4s, bool blend);
    /// Two gaussian passes from `source` (texel size of `source`) through `temp` into `dest`.
    /// `spacing` is in frame pixels per tap; the reach is about six taps.
    struct BlurPass {
        float spacing = 1;
        bool threshold = false;
        float thresholdValue = 0;
        float gain = 1;
        bool flip = false;      ///< writes `dest` upside down (rows top first, like uploaded textures)
        bool spread = false;    ///< the first pass writes an eighth-size `temp`: four reads a tap
        DeviceTexture light = 0;  ///< the first pass multiplies what it reads by this light map
        Vec2 lightPart{1, 1};     ///< of `light`'s texture the map covers, from its corner
        DeviceTexture glow = 0;   ///< then adds this picture of the frame's colour, read at the output pixel
        PixelRect part;  ///< of `temp` the blur goes through (empty: all of it); regions lie within it
    };
    /// `across` and `down` limit the two passes to regions of their targets (none: all). Each
    /// pass draws all its regions into its target in a row: every change of target costs a
    /// software rasteriser a job of its own, about half a millisecond however small the region.
    void BlurInto(RenderDevice& device, DeviceTarget source, const Target& temp, DeviceTarget dest, int frameWidth,
                  int frameHeight, const BlurPass& pass, std::span<const PixelRect> across = {},
                  std::span<const PixelRect> down = {});
    /// Where the light map goes: handed to the Renderer to multiply the frame as it is shown
    /// (PostContext::light), multiplied into the world target, or read by the bloom and blur
    /// passes with each tap of the unlit world (they replace the world, which then needs no
    /// pass of its own to be lit).
    enum class LightUse { Shown, Applied, ReadByPasses };
    /// Which smaller pass may go beside the light map, in its target (besidePart_).
    enum class Beside { Nothing, BlurSource, Glow };
    /// Returns the light map.
    DeviceTexture RunLighting(PostContext& ctx, const Light2DRenderer& settings, LightUse use, Beside room);
    /// `pass` from the world through half_ into halfTemp_.
    void BlurAtHalfSize(PostContext& ctx, const BlurPass& pass);
    /// The glow of the world's bright parts (the world multiplied by `light`; none: as it is),
    /// in halfTemp_.
    void RunBloom(PostContext& ctx, const PostProcessing& pp, DeviceTexture light);
    /// The same glow at an eighth of the size in glow_, for the blur to read.
    void RunGlowUnderBlur(PostContext& ctx, const PostProcessing& pp, DeviceTexture light);
    BlurPass BloomPass(const PostProcessing& pp, int frameHeight, DeviceTexture light) const;
    /// The world multiplied by `light`, plus glow_ when `withGlow`; `reach` in frame pixels.
    void RunBlur(PostContext& ctx, float reach, DeviceTexture light, bool withGlow);
    /// `world`: the world as it is shown; `halfSizeWorld`: the blurred world, lit, at half size.
    void RunBlurSource(PostContext& ctx, const PostProcessing& pp, DeviceTarget world, bool halfSizeWorld);
    /// Packs the casters near a light into the data texture; returns (first texel, count).
    std::pair<int, int> PackCasters(const CameraView& view, Vec2 lightWorld, float radius);
    void UploadCasters(RenderDevice& device);

    Engine& engine_;
    Renderer& renderer_;
    int postId_ = 0;
    std::vector<Light2D*> lights_;
    std::vector<ShadowCaster2D*> casters_;

    RenderDevice* device_ = nullptr;
    EffectId fill_ = 0, copy_ = 0, add_ = 0, pointLight_ = 0, lightBlur_ = 0;
    EffectId blur_[16] = {};  ///< by what a tap reads: light (1), glow (2), threshold (4), spread (8)
    EffectId blurBothAxes_ = 0;
    Target half_, halfTemp_, lightMap_, lightTemp_, blurSource_, blurSourceTemp_, glow_, glowTemp_;
    TextureId blurSourceId_;
    DeviceTexture casterData_ = 0;
    int casterRows_ = 0;
    std::vector<uint8_t> casterBytes_;
    std::vector<Vec2> pathScratch_;
    std::vector<PixelRect> regionScratch_, acrossScratch_;
    Beside beside_ = Beside::Nothing;
    PixelRect besidePart_;          ///< of the light map's target left to a smaller pass's first pass
    DeviceTexture besideLight_ = 0;  ///< what lights the world that pass reads
    Vec2 lightMapPart_{1, 1};        ///< of the light map's target the map covers
    FrameReport report_;
};

}  // namespace lumen
