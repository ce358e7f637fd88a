#pragma once
// Turns a DrawList into GPU instances and the fewest batches that keep draw order: masks
// first, then colour batches that break only where a textured item needs another texture or
// where the shader program changes (see UsesExtendedProgram). Untextured shapes join whatever
// batch is open, and alpha/additive share one blend state.
#include <functional>
#include <span>
#include <vector>

#include "engine/render/CameraView.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderDevice.h"

namespace lumen {

class SpriteBatcher {
public:
    using TextureResolver = std::function<DeviceTexture(TextureId)>;

    /// World lists group ties by program (DrawList::SortedOrder) and use the plain program
    /// where they can; `screen` lists keep strict submission order and draw everything with
    /// the extended program, so text and panels interleave without breaking batches.
    void Build(DrawList& list, const TextureResolver& resolve, bool screen = false);
    std::span<const SpriteInstance> Instances() const { return {instances_.data(), instanceCount_}; }
    const std::vector<SpriteBatch>& Batches() const { return batches_; }
    bool UsesMask() const { return usesMask_; }

    static void Pack(const DrawItem& item, SpriteInstance& out);
    /// World → clip space for a camera view (y up).
    static Affine2 WorldToClip(const CameraView& view);
    /// Window pixels (origin top-left, y down) → clip space.
    static Affine2 ScreenToClip(int width, int height);

private:
    std::vector<SpriteInstance> instances_;  ///< only grows: every build writes what it uses
    size_t instanceCount_ = 0;
    std::vector<SpriteBatch> batches_;
    bool usesMask_ = false;
};

}  // namespace lumen
