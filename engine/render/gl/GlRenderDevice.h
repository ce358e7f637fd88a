#pragma once
// The GL 3.3 core / GLES 3.0 device. Needs a current context for its whole life: create it
// after the context and destroy it (Renderer::DetachDevice) before the context goes.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/RenderDevice.h"
#include "engine/render/gl/GlFunctions.h"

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

    bool IsGpu() const override { return true; }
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
        unsigned program = 0;
        int tex[4] = {-1, -1, -1, -1};
        int params = -1, texel = -1;
    };

    unsigned Compile(const std::string& vertex, const std::string& fragment);
    void BindTarget(DeviceTarget target, int& width, int& height);
    void AllocateTarget(Target& t, int width, int height);
    void EnsureMask(int width, int height);

    GlFunctions gl_;
    bool es_;
    std::string error_;
    unsigned spriteProgram_ = 0;
    int uToClipLinear_ = -1, uToClipOffset_ = -1, uViewport_ = -1, uTex_ = -1, uMask_ = -1, uMaskPass_ = -1;
    unsigned vao_ = 0, instanceBuffer_ = 0;
    size_t instanceCapacity_ = 0;
    unsigned emptyVao_ = 0;
    DeviceTexture white_ = 0;
    Target mask_;
    int frameWidth_ = 0, frameHeight_ = 0;
    std::unordered_map<DeviceTexture, Texture> textures_;
    std::unordered_map<DeviceTarget, Target> targets_;
    std::unordered_map<EffectId, Effect> effects_;
    uint32_t nextId_ = 1;
};

}  // namespace lumen
