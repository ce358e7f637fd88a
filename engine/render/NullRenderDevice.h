/*
 * Hands out handles and remembers only which texture belongs to which target; the update, effect
 * and frame calls do nothing. Code written against a render device can thus create, draw and
 * destroy as usual.
 */
#pragma once
// A device that draws nothing: headless runs still assemble, sort and batch every frame.
#include <unordered_map>

#include "engine/render/RenderDevice.h"

namespace lumen {

class NullRenderDevice : public RenderDevice {
public:
    bool IsGpu() const override { return false; }
    DeviceTexture CreateTexture(int width, int height, TextureFormat format, const void* pixels) override { return next_++; }
    void UpdateTexture(DeviceTexture, int, int, int, int, const void*) override {}
    void DestroyTexture(DeviceTexture) override {}
    // Takes two handles, one for the target and one for its texture: on a fresh device, target 1
    // gets texture 2.
    DeviceTarget CreateTarget(int, int) override { DeviceTarget t = next_++; targets_[t] = next_++; return t; }
    void ResizeTarget(DeviceTarget, int, int) override {}
    DeviceTexture TargetTexture(DeviceTarget target) const override {
        auto it = targets_.find(target);
        return it == targets_.end() ? 0 : it->second;
    }
    void DestroyTarget(DeviceTarget target) override { targets_.erase(target); }
    void BeginFrame(int, int) override {}
    // Reports the batches it was given as if each had been drawn.
    uint32_t DrawSprites(const SpritePass& pass) override { return static_cast<uint32_t>(pass.batchCount); }
    EffectId CreateEffect(const std::string&) override { return next_++; }
    void DrawEffect(EffectId, DeviceTarget, const DeviceTexture*, int, const float*, int, bool) override {}
    void SetEffectRegion(const PixelRect*) override {}
    void MultiplyEffect(EffectId, DeviceTarget, const DeviceTexture*, int, const float*, int) override {}
    // False signals that there is no image; the output arguments stay untouched.
    bool ReadPixels(DeviceTarget, std::vector<uint8_t>&, int&, int&) override { return false; }
    void EndFrame() override {}

private:
    // One counter serves textures, targets and effects; starting at 1 leaves 0 for TargetTexture
    // to return for an unknown target.
    uint32_t next_ = 1;
    std::unordered_map<DeviceTarget, DeviceTexture> targets_;
};

}  // namespace lumen
