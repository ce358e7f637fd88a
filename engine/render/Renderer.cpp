/*
 * Turns the loaded scenes into a world list and a screen list, then into sprite passes on the
 * current device. Render fills the lists and hands them to DrawFrame, which picks one of three
 * routes: only what lies over a full-window cover, the world straight to the window, or the world
 * through an offscreen target and the post effects. Each sprite pass goes through DrawPass, whose
 * batching calls Resolve and so uploads textures on demand. Texture ids are slot indices plus one,
 * and device handles are rebuilt from the CPU copies after a device change.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/PngWriter.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/SpriteBatcher.h"

namespace lumen {

// A slot either owns pixels, with `device` at 0 until the first Resolve, or wraps a render target
// and holds no pixels at all.
struct Renderer::TextureSlot {
    bool used = false;
    bool wrapsTarget = false;
    TextureFormat format = TextureFormat::RGBA8;
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;  ///< CPU copy, so a new device can be filled again
    DeviceTexture device = 0;
    DeviceTarget target = 0;
    bool dirty = true;
};

struct Renderer::PostSlot {
    int id;
    int order;
    std::function<void(PostContext&)> effect;
};

// Kept between frames so the batcher and list can be reused. The effect ids belong to the current
// device, and 0 means not created yet.
struct Renderer::BatchScratch {
    SpriteBatcher batcher;
    DrawList overCover;  ///< what a frame under a full-window cover still draws
    EffectId copyEffect = 0;
    EffectId litCopyEffect = 0;  ///< the copy multiplied by a light map
};

namespace {
int BytesPerPixel(TextureFormat f) { return f == TextureFormat::RGBA8 ? 4 : 1; }
}  // namespace

Renderer::Renderer(Engine& engine)
    : engine_(engine), device_(std::make_unique<NullRenderDevice>()), scratch_(std::make_unique<BatchScratch>()) {}

Renderer::~Renderer() = default;

// The old device is released first and, as the returned pointer is dropped, destroyed here.
// Passing null leaves the null device in place.
void Renderer::AttachDevice(std::unique_ptr<RenderDevice> device) {
    DetachDevice();
    if (device) device_ = std::move(device);
}

// Handles must be destroyed while device_ is still the device that made them, so all of this
// precedes the move. Textures keep their ids and pixels; wrapped targets lose their slots.
std::unique_ptr<RenderDevice> Renderer::DetachDevice() {
    for (TextureSlot& t : textures_) {
        if (t.used && !t.wrapsTarget && t.device) device_->DestroyTexture(t.device);
        t.device = 0;
        t.dirty = true;
        if (t.wrapsTarget) t.used = false;  // targets belong to the old device
    }
    if (worldTarget_) device_->DestroyTarget(worldTarget_);
    worldTarget_ = 0;
    targetWidth_ = targetHeight_ = 0;
    // Zero makes DrawFrame create both effects again on the next device that needs them.
    scratch_->copyEffect = scratch_->litCopyEffect = 0;
    blurSource_ = {};
    auto old = std::move(device_);
    // device_ is never left null, so the other methods use it without checking.
    device_ = std::make_unique<NullRenderDevice>();
    return old;
}

TextureId Renderer::CreateTexture(int width, int height, TextureFormat format, const void* pixels) {
    if (width <= 0 || height <= 0) {
        Log::Error("Renderer::CreateTexture: empty size");
        return {};
    }
    TextureSlot slot;
    slot.used = true;
    slot.format = format;
    slot.width = width;
    slot.height = height;
    // The cast comes first so the whole product is computed in size_t. An RGBA8 texture of 100 by
    // 50 takes 20000 bytes.
    size_t bytes = static_cast<size_t>(width) * height * BytesPerPixel(format);
    slot.pixels.assign(bytes, 0);
    if (pixels) std::memcpy(slot.pixels.data(), pixels, bytes);
    // The lowest free slot is taken before the list grows: with ids 1 to 3 in use, destroying 2
    // makes the next texture id 2. Callers must therefore forget an id once it is destroyed.
    for (size_t i = 0; i < textures_.size(); ++i)
        if (!textures_[i].used) {
            textures_[i] = std::move(slot);
            return TextureId{static_cast<uint32_t>(i + 1)};
        }
    textures_.push_back(std::move(slot));
    return TextureId{static_cast<uint32_t>(textures_.size())};
}

void Renderer::UpdateTexture(TextureId id, int x, int y, int width, int height, const void* pixels) {
    if (!id || id.value > textures_.size()) return;
    TextureSlot& t = textures_[id.value - 1];
    if (!t.used || t.wrapsTarget || !pixels) return;
    // Clip to the texture so a bad rectangle cannot write outside the copy.
    int x0 = std::max(x, 0), y0 = std::max(y, 0);
    int x1 = std::min(x + width, t.width), y1 = std::min(y + height, t.height);
    if (x0 >= x1 || y0 >= y1) return;
    int bpp = BytesPerPixel(t.format);
    const auto* src = static_cast<const uint8_t*>(pixels);
    // Source rows keep the unclipped width as their stride. For x = -4 and width = 16 on a 64
    // pixel wide texture, x0 is 0 and x1 is 12, so each row skips 4 source pixels and copies 12.
    for (int row = y0; row < y1; ++row)
        std::memcpy(&t.pixels[(static_cast<size_t>(row) * t.width + x0) * bpp],
                    src + (static_cast<size_t>(row - y) * width + (x0 - x)) * bpp, static_cast<size_t>(x1 - x0) * bpp);
    // Only the CPU copy has changed; the next Resolve uploads the texture whole, so several
    // updates before it cost one upload.
    t.dirty = true;
}

void Renderer::DestroyTexture(TextureId id) {
    if (!id || id.value > textures_.size()) return;
    TextureSlot& t = textures_[id.value - 1];
    if (t.used && !t.wrapsTarget && t.device) device_->DestroyTexture(t.device);
    // Resetting the slot marks it free for CreateTexture. For a wrapped target only the slot goes,
    // and the target itself stays with the device.
    t = TextureSlot{};
    if (blurSource_ == id) blurSource_ = {};
}

TextureId Renderer::WrapTarget(DeviceTarget target) {
    // Wrapping the same target again returns the same id, so doing it every frame doesn't grow the
    // list.
    for (size_t i = 0; i < textures_.size(); ++i)
        if (textures_[i].used && textures_[i].wrapsTarget && textures_[i].target == target)
            return TextureId{static_cast<uint32_t>(i + 1)};
    TextureSlot slot;
    slot.used = true;
    slot.wrapsTarget = true;
    slot.target = target;
    slot.dirty = false;
    textures_.push_back(std::move(slot));
    return TextureId{static_cast<uint32_t>(textures_.size())};
}

DeviceTexture Renderer::Resolve(TextureId id) {
    if (!id || id.value > textures_.size()) return 0;
    TextureSlot& t = textures_[id.value - 1];
    if (!t.used) return 0;
    if (t.wrapsTarget) return device_->TargetTexture(t.target);
    // The first use uploads the current pixels, which also covers any updates made before it;
    // later uses upload only after a change.
    if (!t.device) {
        t.device = device_->CreateTexture(t.width, t.height, t.format, t.pixels.data());
        t.dirty = false;
    } else if (t.dirty) {
        device_->UpdateTexture(t.device, 0, 0, t.width, t.height, t.pixels.data());
        t.dirty = false;
    }
    return t.device;
}

int Renderer::AddPostEffect(std::function<void(PostContext&)> effect, int order) {
    int id = nextPostId_++;
    PostSlot slot{id, order, std::move(effect)};
    // upper_bound places a new effect after those of equal order: with orders 0, 0, 10, another 0
    // goes to index 2, so ties run in the order they were added.
    auto pos = std::upper_bound(posts_.begin(), posts_.end(), order, [](int o, const PostSlot& p) { return o < p.order; });
    posts_.insert(pos, std::move(slot));
    return id;
}

void Renderer::RemovePostEffect(int id) {
    std::erase_if(posts_, [id](const PostSlot& p) { return p.id == id; });
}

void Renderer::Render(int width, int height) {
    world_.Clear();
    screen_.Clear();
    Scene& persistent = engine_.scenes().PersistentScene();
    Scene* active = engine_.ActiveScene();
    Camera* camera = nullptr;
    // The active scene's camera wins; the persistent scene's is used only when the active one has
    // none.
    if (active)
        if (auto* rw = active->FindService<RenderWorld>()) camera = rw->MainCamera();
    if (!camera)
        if (auto* rw = persistent.FindService<RenderWorld>()) camera = rw->MainCamera();
    CameraView view;
    if (camera) {
        view = camera->ViewFor(width, height);
    } else {
        view.aspect = height > 0 ? static_cast<float>(width) / height : 1.0f;
    }
    RenderWorld* persistentWorld = persistent.FindService<RenderWorld>();
    // Left null when the active scene is the persistent one, which would otherwise be collected
    // twice.
    RenderWorld* activeWorld = active && active != &persistent ? active->FindService<RenderWorld>() : nullptr;
    // Only a crowd is worth the threads, and only then are they started.
    const bool crowd = (persistentWorld && persistentWorld->SpriteCount() >= RenderWorld::ConcurrentFrom) ||
                       (activeWorld && activeWorld->SpriteCount() >= RenderWorld::ConcurrentFrom);
    RenderFrame frame{world_, screen_, layers_, view, width, height, *this, crowd ? device_->Workers() : nullptr};
    if (persistentWorld) persistentWorld->Collect(frame);
    if (activeWorld) activeWorld->Collect(frame);
    DrawFrame(world_, screen_, view, width, height);
}

uint32_t Renderer::DrawPass(DrawList& list, bool screenSpace, DeviceTarget target, int width, int height,
                            const CameraView* camera, const Color* clear) {
    SpriteBatcher& b = scratch_->batcher;
    // Building resolves the textures, so uploads happen before the draw. The pass then points into
    // the batcher's own arrays and must be drawn before the next Build.
    b.Build(list, [this](TextureId id) { return Resolve(id); }, screenSpace);
    SpritePass pass;
    pass.target = target;
    pass.width = width;
    pass.height = height;
    pass.yDown = screenSpace;
    if (camera) {
        pass.clear = true;
        pass.clearColor = camera->clearColor;
        pass.toClip = SpriteBatcher::WorldToClip(*camera);
    } else {
        pass.toClip = SpriteBatcher::ScreenToClip(width, height);
    }
    // Comes after the camera branch so that an explicit clear colour takes precedence.
    if (clear) {
        pass.clear = true;
        pass.clearColor = *clear;
    }
    pass.instances = b.Instances().data();
    pass.instanceCount = b.Instances().size();
    pass.batches = b.Batches().data();
    pass.batchCount = b.Batches().size();
    pass.usesMask = b.UsesMask();
    // An empty pass that clears still has to run, or the target would keep its old contents.
    if (pass.batchCount == 0 && !pass.clear) return 0;
    return device_->DrawSprites(pass);
}

void Renderer::DrawFrame(DrawList& world, DrawList& screen, const CameraView& camera, int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    lastCamera_ = camera;
    device_->BeginFrame(width, height);
    stats_.worldItems = static_cast<uint32_t>(world.Size());
    stats_.screenItems = static_cast<uint32_t>(screen.Size());
    // Reset because the compositing below increments it, unlike the other draw counters, which are
    // assigned.
    stats_.postDrawCalls = 0;

    // Nothing beneath an opaque cover over the whole window shows (a scene opens behind one),
    // so the frame is the cover's colour and what lies over it; a level's first frame then
    // waits for none of the programs, targets and effects its world needs.
    if (const size_t cover = screen.TopCover(width, height); cover != DrawList::NoCover) {
        stats_.worldDrawCalls = 0;
        stats_.screenDrawCalls = DrawOverCover(screen, cover, width, height);
        device_->EndFrame();
        stats_.frames++;
        return;
    }

    // Without post effects the world goes straight to the window: the offscreen target and
    // its copy are a full-screen pass each, which software rasterisers feel.
    if (posts_.empty()) {
        stats_.worldDrawCalls = DrawPass(world, false, 0, width, height, &camera);
    } else {
        // The target is created by the first frame that has effects, then kept and resized only
        // when the frame size changes.
        if (!worldTarget_) {
            worldTarget_ = device_->CreateTarget(width, height);
        } else if (targetWidth_ != width || targetHeight_ != height) {
            device_->ResizeTarget(worldTarget_, width, height);
        }
        targetWidth_ = width;
        targetHeight_ = height;
        stats_.worldDrawCalls = DrawPass(world, false, worldTarget_, width, height, &camera);

        // One context is shared by all effects, so a later one sees the `light` and `shown` left
        // by those before it.
        PostContext ctx{*device_, worldTarget_, width, height, camera, *this, screen};
        for (size_t i = 0; i < posts_.size(); ++i) {
            auto effect = posts_[i].effect;  // an effect may remove itself
            effect(ctx);
        }
        // Both effects are created together, so checking one is enough.
        if (!scratch_->copyEffect) {
            scratch_->copyEffect = device_->CreateEffect("void main() { fragColor = texture(uTex0, vUv); }");
            scratch_->litCopyEffect = device_->CreateEffect(
                "void main() { vec4 c = texture(uTex0, vUv);"
                " vec3 light = texture(uTex1, min(vUv * uParams[0].xy, uParams[0].zw)).rgb;"
                " fragColor = vec4(c.rgb * light, c.a); }");
        }
        const DeviceTexture textures[2] = {ctx.shown ? ctx.shown : device_->TargetTexture(worldTarget_), ctx.light};
        // Without a light only the first texture is passed. With lightUv of 0.5, 0.5, 0.49, 0.49,
        // the frame corner (1, 1) reads the light at (0.49, 0.49) rather than (0.5, 0.5).
        device_->DrawEffect(ctx.light ? scratch_->litCopyEffect : scratch_->copyEffect, 0, textures, ctx.light ? 2 : 1,
                            ctx.lightUv, 1, false);
        stats_.postDrawCalls++;
    }

    // No camera and no clear colour are given, so the screen items are drawn over the world
    // already in the window.
    stats_.screenDrawCalls = DrawPass(screen, true, 0, width, height, nullptr);
    device_->EndFrame();
    stats_.frames++;
}

uint32_t Renderer::DrawOverCover(DrawList& screen, size_t cover, int width, int height) {
    const std::vector<uint32_t>& order = screen.SortedOrder();
    const std::vector<DrawItem>& items = screen.Items();
    DrawList& over = scratch_->overCover;
    over.Clear();
    // `cover` is a position in the sorted order, not an item index. With a cover at position 3 of
    // 6, positions 4 and 5 are kept, plus any masks among the first three; the cover itself is
    // replaced by the clear.
    for (size_t pos = 0; pos < order.size(); ++pos)
        if (pos > cover || items[order[pos]].isMask) over.Add(items[order[pos]]);  // masks shape what lies over it
    // Sprite colours reach the window as bytes: the clear gives the cover's pixels exactly.
    auto byte = [](float v) { return std::round(std::clamp(v, 0.0f, 1.0f) * 255.0f) / 255.0f; };
    const Color c = items[order[cover]].color;
    // A channel of 0.5 becomes 127.5, rounds to 128 and is cleared as 128 / 255, about 0.502.
    const Color clear(byte(c.r), byte(c.g), byte(c.b), 1);
    return DrawPass(over, true, 0, width, height, nullptr, &clear);
}

bool Renderer::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
    // Requires a GPU device and at least one finished frame, so the output arguments stay
    // untouched when this returns false.
    if (!device_->IsGpu() || stats_.frames == 0) return false;
    return device_->ReadPixels(0, rgba, width, height);
}

bool Renderer::SaveScreenshot(const std::string& path) {
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    if (!ReadPixels(rgba, w, h)) {
        Log::Error("Screenshot: no drawn frame to save (no GPU device or nothing rendered yet)");
        return false;
    }
    return PngWriter::Write(path, w, h, rgba);
}

}  // namespace lumen
