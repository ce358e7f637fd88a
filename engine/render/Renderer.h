#pragma once
// Draws the world and the UI of the loaded scenes. An engine service:
//   Renderer& r = engine.Service<Renderer>();
// It starts on a null device (headless: everything is assembled and batched, nothing is
// drawn); the app attaches the platform's GL device. Textures are owned by the renderer with a
// CPU copy, so they may be created before a device exists and survive a device change.
//
// One frame: every RenderWorld (persistent scene, then active scene) adds its sprites, masks
// and sources' items; the main camera places the view; the world list is drawn into an
// offscreen target cleared to the camera colour; post effects run on it (bloom, blur, lights);
// the result is composited to the window; then the screen list (UI) is drawn on top. With no
// post effect registered the world is drawn straight into the window instead.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/CameraView.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderStats.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/Texture.h"

namespace lumen {

class Engine;
class Renderer;

/// Handed to post effects: the world as drawn this frame, and the device to work with.
struct PostContext {
    RenderDevice& device;
    DeviceTarget world;  ///< world colour (premultiplied alpha); effects may draw into it
    int width;
    int height;
    const CameraView& camera;
    Renderer& renderer;
    const DrawList& screen;  ///< what will be drawn over the world this frame
    /// When an effect sets it, the world is shown multiplied by this texture's colour (a light
    /// map over the whole frame), which saves lighting the world target in a pass of its own.
    DeviceTexture light = 0;
    /// The part of `light` over the frame: the frame's uv (u, v) reads it at
    /// min((u, v) · (x, y), (z, w)), the bound keeping bilinear reads inside the part.
    float lightUv[4] = {1, 1, 1, 1};
    /// When an effect sets it, the frame shows this texture (a picture of the whole world, at
    /// any size) instead of the world target, which saves copying it there.
    DeviceTexture shown = 0;
};

class Renderer {
public:
    explicit Renderer(Engine& engine);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // ---- device ----------------------------------------------------------------------------
    /// Takes over `device`; textures are uploaded to it on first use.
    void AttachDevice(std::unique_ptr<RenderDevice> device);
    /// Gives the device back and falls back to the null device. Call before the GL context dies.
    std::unique_ptr<RenderDevice> DetachDevice();
    RenderDevice& device() { return *device_; }
    /// True when frames are really drawn (a GL device is attached).
    bool HasGpu() const { return device_->IsGpu(); }

    // ---- textures --------------------------------------------------------------------------
    /// Creates a texture from `pixels` (rows top first, tightly packed; null = zeroed).
    /// Lives until DestroyTexture or the renderer's end.
    TextureId CreateTexture(int width, int height, TextureFormat format, const void* pixels);
    /// Replaces a rectangle of the texture (same packing as CreateTexture).
    void UpdateTexture(TextureId id, int x, int y, int width, int height, const void* pixels);
    void DestroyTexture(TextureId id);
    /// Texture of a device render target, usable in DrawItems (blur source, effects).
    TextureId WrapTarget(DeviceTarget target);
    /// Device texture for `id` (uploading it if needed); 0 for none or unknown.
    DeviceTexture Resolve(TextureId id);

    /// The blurred copy of the world that translucent panels sample (set by the blur effect;
    /// none until then). Sample it with screen-space uv = pixel / frame size.
    TextureId BlurSource() const { return blurSource_; }
    void SetBlurSource(TextureId id) { blurSource_ = id; }

    // ---- layers and post effects -----------------------------------------------------------
    SortingLayers& layers() { return layers_; }
    /// Runs `effect` after the world is drawn and before it reaches the window, lower `order`
    /// first. Returns an id for RemovePostEffect.
    int AddPostEffect(std::function<void(PostContext&)> effect, int order = 0);
    void RemovePostEffect(int id);

    // ---- frames ----------------------------------------------------------------------------
    /// Assembles and draws one frame of the loaded scenes at width × height pixels.
    void Render(int width, int height);
    /// Draws prepared lists (tools, tests, benchmarks): world through `camera`, then screen.
    void DrawFrame(DrawList& world, DrawList& screen, const CameraView& camera, int width, int height);
    /// The camera used by the last Render (the main camera, or a default view without one).
    const CameraView& LastCamera() const { return lastCamera_; }
    const RenderStats& stats() const { return stats_; }

    /// RGBA8 pixels of the last drawn frame, rows top first. False without a GPU frame.
    bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height);
    /// Writes the last drawn frame as a PNG file. False (and an error logged) on failure.
    bool SaveScreenshot(const std::string& path);

private:
    struct TextureSlot;
    struct PostSlot;
    uint32_t DrawPass(DrawList& list, bool screenSpace, DeviceTarget target, int width, int height,
                      const CameraView* camera, const Color* clear = nullptr);
    uint32_t DrawOverCover(DrawList& screen, size_t cover, int width, int height);

    Engine& engine_;
    std::unique_ptr<RenderDevice> device_;
    SortingLayers layers_;
    std::vector<TextureSlot> textures_;
    std::vector<PostSlot> posts_;
    int nextPostId_ = 1;
    TextureId blurSource_;
    DeviceTarget worldTarget_ = 0;
    int targetWidth_ = 0, targetHeight_ = 0;
    DrawList world_, screen_;
    CameraView lastCamera_;
    RenderStats stats_;
    struct BatchScratch;
    std::unique_ptr<BatchScratch> scratch_;
};

}  // namespace lumen
