#pragma once
// The GL 3.3 core / GLES 3.0 device. Needs a current context for its whole life: create it
// after the context and destroy it (Renderer::DetachDevice) before the context goes.
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/WorkerPool.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/SoftDiscRaster.h"
#include "engine/render/gl/GlFunctions.h"
#include "engine/render/gl/GlSpriteGeometry.h"

namespace lumen {

class GlRenderDevice : public RenderDevice {
public:
    /// Loads GL through `loader` and builds the shaders. Check Ok() (and Error()) after.
    GlRenderDevice(GlLoader loader, bool es);
    ~GlRenderDevice() override;

    bool Ok() const { return error_.empty(); }
    const std::string& Error() const { return error_; }
    /// GL_RENDERER of the context ("llvmpipe ..." under the offscreen driver).
    std::string RendererName() const;

    /// Batches of at least this many plain discs are drawn by the engine's own disc
    /// rasteriser (0 = never). On by default only where GL itself rasterises on the CPU.
    size_t SoftDiscsFrom() const { return softDiscsFrom_; }
    void SetSoftDiscsFrom(size_t count) { softDiscsFrom_ = count; }
    /// Sprites drawn that way so far.
    uint64_t SoftDiscsDrawn() const { return softDiscsDrawn_; }

    bool IsGpu() const override { return true; }
    /// The disc rasteriser's threads, on a driver that draws on the CPU (null elsewhere).
    WorkerPool* Workers() override;
    DeviceTexture CreateTexture(int width, int height, TextureFormat format, const void* pixels) override;
    void UpdateTexture(DeviceTexture tex, int x, int y, int width, int height, const void* pixels) override;
    void DestroyTexture(DeviceTexture tex) override;
    DeviceTarget CreateTarget(int width, int height) override;
    void ResizeTarget(DeviceTarget target, int width, int height) override;
    DeviceTexture TargetTexture(DeviceTarget target) const override;
    void DestroyTarget(DeviceTarget target) override;
    void BeginFrame(int width, int height) override;
    uint32_t DrawSprites(const SpritePass& pass) override;
    EffectId CreateEffect(const std::string& fragmentBody) override;
    void DrawEffect(EffectId effect, DeviceTarget target, const DeviceTexture* textures, int textureCount,
                    const float* params, int paramVec4Count, bool blend) override;
    void SetEffectRegion(const PixelRect* region) override;
    void MultiplyEffect(EffectId effect, DeviceTarget target, const DeviceTexture* textures, int textureCount,
                        const float* params, int paramVec4Count) override;
    bool ReadPixels(DeviceTarget target, std::vector<uint8_t>& rgba, int& width, int& height) override;
    void EndFrame() override;

private:
    struct Texture {
        unsigned id = 0;
        int width = 0, height = 0;
        TextureFormat format = TextureFormat::RGBA8;
    };
    struct Target {
        unsigned fbo = 0;
        DeviceTexture texture = 0;
        int width = 0, height = 0;
    };
    struct Effect {
        std::string body;  ///< its fragment body, compiled on first use
        bool built = false;
        unsigned program = 0;
        int tex[4] = {-1, -1, -1, -1};
        int params = -1, texel = -1;
    };

    struct SpriteProgram {
        unsigned program = 0;
        bool built = false;
        int toClipLinear = -1, toClipOffset = -1, tex = -1, mask = -1, maskPass = -1;
    };
    /// `features`: SpriteFeature bits the program is built for (0 = all of them); `points`:
    /// for sprites drawn as points (GlSpriteGeometry).
    bool BuildSpriteProgram(SpriteProgram& p, bool extended, uint32_t features = 0, bool points = false);
    const SpriteProgram& UseSpriteProgram(const SpriteBatch& batch, const Affine2& toClip, bool maskPass,
                                          bool points = false);
    unsigned Compile(const std::string& vertex, const std::string& fragment);
    void BuildEffect(Effect& e);
    void BindTarget(DeviceTarget target, int& width, int& height);
    void TargetSize(DeviceTarget target, int& width, int& height) const;
    void AllocateTarget(Target& t, int width, int height);
    void EnsureMask(int width, int height);
    void EnsureIndices(size_t quads);  ///< needs the sprite VAO bound
    void DrawQuads(uint32_t first, uint32_t count);
    void Upload(unsigned buffer, size_t& capacity, const void* data, size_t bytes);
    /// Draws `count` plain discs of the pass from `first` on with the software rasteriser
    /// and lays them over the bound target; leaves the quad VAO bound.
    void DrawSoftDiscs(const SpritePass& pass, uint32_t first, uint32_t count, int width, int height);
    /// Which batches of the pass DrawSoftDiscs draws (empty: none).
    const std::vector<bool>& ChooseSoftDiscs(const SpritePass& pass);
    enum class EffectBlend { Replace, Over, Multiply };
    void RunEffect(EffectId effect, DeviceTarget target, const DeviceTexture* textures, int textureCount,
                   const float* params, int paramVec4Count, EffectBlend blend);

    GlFunctions gl_;
    bool es_;
    std::string error_;
    SpriteProgram plain_;     ///< boxes, circles, rings, arcs, glows; built on first use
    SpriteProgram extended_;  ///< every shape, built on first use
    /// Programs built for what a batch needs, by SpriteFeature bits (bit 32 for the extended
    /// program, bit 33 for points), built on first use.
    std::unordered_map<uint64_t, SpriteProgram> variants_;
    const SpriteProgram* current_ = nullptr;  ///< in use since the last pass began
    unsigned vao_ = 0, instanceBuffer_ = 0;
    size_t instanceCapacity_ = 0;
    unsigned indexBuffer_ = 0;
    size_t indexQuads_ = 0;
    GlSpriteGeometry geometry_;
    unsigned pointVao_ = 0, pointBuffer_ = 0;
    size_t pointCapacity_ = 0;
    float maxPointSize_ = 0;  ///< 0: the context draws no points big enough to use
    unsigned emptyVao_ = 0;
    size_t softDiscsFrom_ = 0;
    uint64_t softDiscsDrawn_ = 0;
    /// The software disc path's rasteriser, threads, layer texture and program, made on
    /// first use: most frames never need them.
    std::unique_ptr<SoftDiscRaster> softDiscs_;
    std::unique_ptr<WorkerPool> workers_;
    std::vector<bool> softBatches_;
    unsigned layerTexture_ = 0, layerProgram_ = 0;
    int layerWidth_ = 0, layerHeight_ = 0;
    int layerRows_ = -1, layerSampler_ = -1;
    DeviceTexture white_ = 0;
    Target mask_;
    int frameWidth_ = 0, frameHeight_ = 0;
    bool limited_ = false;
    PixelRect region_;
    std::unordered_map<DeviceTexture, Texture> textures_;
    std::unordered_map<DeviceTarget, Target> targets_;
    std::unordered_map<EffectId, Effect> effects_;
    std::unordered_map<std::string, EffectId> effectsByBody_;
    uint32_t nextId_ = 1;
    bool compiledSinceRelease_ = false;
    std::chrono::steady_clock::time_point lastCompile_;
};

}  // namespace lumen
