#include "engine/render/PostProcessingStack.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Light2D.h"
#include "engine/render/Light2DRenderer.h"
#include "engine/render/PostProcessing.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShadowCaster2D.h"
#include "engine/render/gl/PostProcessingShaders.h"

namespace lumen {

namespace {
constexpr int CasterTextureWidth = 256;

/// The two-pass blur's gaussian (taps -6..6 weighted exp(-i²/18), each a bilinear read) with
/// taps `spacing` texels apart, as weights of whole texels along one axis, folded back into
/// bilinear reads of texel pairs: read p takes texels 2p and 2p + 1 (and its mirror image),
/// texel 0 shared by the reads either side. False when the reach needs more reads than fit.
bool FoldAxis(float spacing, float offsets[4], float weights[4]) {
    constexpr int Taps = 6, Pairs = 4;
    float texel[2 * Pairs] = {};
    float total = 0;
    for (int i = -Taps; i <= Taps; ++i) {
        const float g = std::exp(-static_cast<float>(i * i) / 18.0f);
        total += g;
        // Taps i and -i land on texels k, k + 1 and their mirror images; texel 0 is read from
        // both sides. Each side takes half.
        const float at = std::abs(spacing * static_cast<float>(i));
        const int k = static_cast<int>(std::floor(at));
        const float f = at - static_cast<float>(k);
        if (k + (f > 0 ? 1 : 0) >= 2 * Pairs) return false;
        texel[k] += 0.5f * g * (1 - f);
        if (f > 0) texel[k + 1] += 0.5f * g * f;
    }
    for (int p = 0; p < Pairs; ++p) {
        const float a = texel[2 * p] / total, b = texel[2 * p + 1] / total;
        weights[p] = a + b;
        offsets[p] = a + b > 0 ? static_cast<float>(2 * p) + b / (a + b) : 0;
    }
    return true;
}

template <class T>
void AddOnce(std::vector<T*>& list, T* item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}
}  // namespace

PostProcessingStack::PostProcessingStack(Engine& engine) : engine_(engine), renderer_(engine.Service<Renderer>()) {}

void PostProcessingStack::Activate() {
    if (postId_) return;
    postId_ = renderer_.AddPostEffect([this](PostContext& ctx) { Run(ctx); });
    // Screens hand the blur source to their panels on their first frame, so it must exist
    // before any frame has been drawn.
    if (renderer_.HasGpu()) Recreate(renderer_.device());
}

PostProcessingStack::~PostProcessingStack() {
    if (postId_) renderer_.RemovePostEffect(postId_);
    if (blurSourceId_ && renderer_.BlurSource() == blurSourceId_) renderer_.SetBlurSource({});
}

void PostProcessingStack::AddLight(Light2D* light) { AddOnce(lights_, light); }
void PostProcessingStack::RemoveLight(Light2D* light) { std::erase(lights_, light); }
void PostProcessingStack::AddCaster(ShadowCaster2D* caster) { AddOnce(casters_, caster); }
void PostProcessingStack::RemoveCaster(ShadowCaster2D* caster) { std::erase(casters_, caster); }

Vec2 PostProcessingStack::ToViewUnits(const CameraView& view, Vec2 world) {
    return (world - view.center).Rotated(-view.rotation) + view.HalfExtents();
}

void PostProcessingStack::Recreate(RenderDevice& device) {
    // Targets and effects of a previous device died with it.
    device_ = &device;
    half_ = halfTemp_ = lightMap_ = lightTemp_ = blurSource_ = blurSourceTemp_ = glow_ = glowTemp_ = Target{};
    casterData_ = 0;
    casterRows_ = 0;
    fill_ = device.CreateEffect(PostProcessingShaders::Fill());
    copy_ = device.CreateEffect(PostProcessingShaders::Copy());
    add_ = device.CreateEffect(PostProcessingShaders::Add());
    for (int reads = 0; reads < 16; ++reads)
        blur_[reads] = device.CreateEffect(
            PostProcessingShaders::Blur({(reads & 1) != 0, (reads & 2) != 0, (reads & 4) != 0, (reads & 8) != 0}));
    PostProcessingShaders::BlurReads bothAxes;
    bothAxes.bothAxes = true;
    blurBothAxes_ = device.CreateEffect(PostProcessingShaders::Blur(bothAxes));
    pointLight_ = device.CreateEffect(PostProcessingShaders::PointLight());
    lightBlur_ = device.CreateEffect(PostProcessingShaders::LightBlur());
    Fit(device, blurSource_, 1, 1);
    blurSourceId_ = renderer_.WrapTarget(blurSource_.id);
    renderer_.SetBlurSource(blurSourceId_);
}

void PostProcessingStack::Fit(RenderDevice& device, Target& t, int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (!t.id) {
        t.id = device.CreateTarget(width, height);
    } else if (t.width != width || t.height != height) {
        device.ResizeTarget(t.id, width, height);
    }
    t.width = width;
    t.height = height;
}

Camera* PostProcessingStack::MainCameraOf(Engine& engine) {
    // The same choice as the Renderer's.
    Camera* camera = nullptr;
    if (Scene* active = engine.ActiveScene())
        if (auto* rw = active->FindService<RenderWorld>()) camera = rw->MainCamera();
    if (!camera)
        if (auto* rw = engine.scenes().PersistentScene().FindService<RenderWorld>()) camera = rw->MainCamera();
    return camera;
}

Camera* PostProcessingStack::MainCamera() const { return MainCameraOf(engine_); }

void PostProcessingStack::Draw(RenderDevice& device, EffectId effect, DeviceTarget target,
                               std::initializer_list<DeviceTexture> textures, const float* params, int vec4s, bool blend) {
    device.DrawEffect(effect, target, textures.begin(), static_cast<int>(textures.size()), params, vec4s, blend);
    report_.drawCalls++;
}

void PostProcessingStack::BlurInto(RenderDevice& device, DeviceTarget source, const Target& temp, DeviceTarget dest,
                                   int frameWidth, int frameHeight, const BlurPass& pass, std::span<const PixelRect> across,
                                   std::span<const PixelRect> down) {
    auto over = [&](std::span<const PixelRect> regions, Vec2 offset, DeviceTarget target,
                    std::initializer_list<DeviceTexture> textures, const float* params, EffectId blur) {
        if (regions.empty()) {
            const PixelRect whole{static_cast<int>(offset.x), static_cast<int>(offset.y), pass.part.width, pass.part.height};
            device.SetEffectRegion(pass.part.width > 0 ? &whole : nullptr);
            Draw(device, blur, target, textures, params, 4, false);
        }
        for (const PixelRect& region : regions) {
            const PixelRect moved{region.x + static_cast<int>(offset.x), region.y + static_cast<int>(offset.y), region.width,
                                  region.height};
            device.SetEffectRegion(&moved);
            Draw(device, blur, target, textures, params, 4, false);
        }
        device.SetEffectRegion(nullptr);
    };
    // The part of `temp` the blur goes through, as fractions of it.
    const PixelRect part = pass.part.width > 0 ? pass.part : PixelRect{0, 0, temp.width, temp.height};
    const float tw = static_cast<float>(temp.width), th = static_cast<float>(temp.height);
    const float px = static_cast<float>(part.x) / tw, py = static_cast<float>(part.y) / th;
    const float pw = static_cast<float>(part.width) / tw, ph = static_cast<float>(part.height) / th;
    const float acrossParams[16] = {pass.spacing / static_cast<float>(frameWidth), 0, 0, 0,
                                    pass.thresholdValue, pass.lightPart.x, 1, pass.lightPart.y,
                                    1 / pw, 1 / ph, -px / pw, -py / ph,
                                    0, 0, 1, 1};
    over(across, {static_cast<float>(part.x), static_cast<float>(part.y)}, temp.id,
         {device.TargetTexture(source), pass.light, pass.glow}, acrossParams,
         blur_[(pass.light ? 1 : 0) | (pass.glow ? 2 : 0) | (pass.threshold ? 4 : 0) | (pass.spread ? 8 : 0)]);
    const float downParams[16] = {0, pass.spacing / static_cast<float>(frameHeight) * ph, pass.flip ? 1.0f : 0.0f, 0,
                                  0, 0, pass.gain, 0,
                                  pw, ph, px, py,
                                  px + 0.5f / tw, py + 0.5f / th, px + pw - 0.5f / tw, py + ph - 0.5f / th};
    over(down, {}, dest, {device.TargetTexture(temp.id)}, downParams, blur_[0]);
}

void PostProcessingStack::Run(PostContext& ctx) {
    report_ = FrameReport{};
    if (!ctx.device.IsGpu()) return;
    // A device swap also drops the renderer's wrapped targets, our blur source among them.
    if (device_ != &ctx.device || !blurSourceId_ ||
        renderer_.Resolve(blurSourceId_) != ctx.device.TargetTexture(blurSource_.id))
        Recreate(ctx.device);
    Camera* camera = MainCamera();
    if (!camera) return;
    GameObject& go = camera->gameObject();
    auto* pp = go.GetComponent<PostProcessing>();
    if (pp && !pp->isActiveAndEnabled()) pp = nullptr;
    beside_ = Beside::Nothing;
    besidePart_ = {};
    besideLight_ = 0;
    const bool blooms = pp && pp->bloomAmount > 0;
    const float blurReach = pp ? std::min(pp->blurAmount, 1.0f) * pp->blurMaxRadius * static_cast<float>(ctx.height) : 0;
    const bool blurs = blurReach >= 0.5f;
    DeviceTexture unlitWorldLight = 0;  // what the world's readers multiply it by
    if (auto* lighting = go.GetComponent<Light2DRenderer>(); lighting && lighting->isActiveAndEnabled()) {
        // Bloom works on the lit world. The blur replaces the world, so its passes (and
        // bloom's) light what they read: one full-frame pass fewer. Without either, the light
        // map is laid over the frame as it is shown (and the panels' blurred copy lights what
        // it reads).
        const LightUse use = blurs ? LightUse::ReadByPasses : blooms ? LightUse::Applied : LightUse::Shown;
        const Beside room = use == LightUse::ReadByPasses ? (blooms ? Beside::Glow : Beside::Nothing)
                            : use == LightUse::Shown && pp && pp->blurSourceEnabled ? Beside::BlurSource
                                                                                    : Beside::Nothing;
        const DeviceTexture light = RunLighting(ctx, *lighting, use, room);
        if (use == LightUse::ReadByPasses) unlitWorldLight = light;
    }
    if (!pp) return;
    if (blooms && blurs) {
        RunGlowUnderBlur(ctx, *pp, unlitWorldLight);
    } else if (blooms) {
        RunBloom(ctx, *pp, unlitWorldLight);
    }
    // The blur adds the glow to what it reads, so the glow is laid over the world only
    // without it. The blurred world is shown as it is, at half size: no full-frame pass.
    if (blurs) {
        RunBlur(ctx, blurReach, unlitWorldLight, blooms);
        ctx.shown = ctx.device.TargetTexture(halfTemp_.id);
    } else if (blooms) {
        Draw(ctx.device, add_, ctx.world, {ctx.device.TargetTexture(halfTemp_.id)}, nullptr, 0, true);
    }
    if (pp->blurSourceEnabled) RunBlurSource(ctx, *pp, blurs ? halfTemp_.id : ctx.world, blurs);
}

void PostProcessingStack::BlurAtHalfSize(PostContext& ctx, const BlurPass& pass) {
    // Both passes write half-size targets and one linear-filtered read lays the result over the
    // frame: the taps of the second pass cost a software rasteriser a quarter of the pixels.
    RenderDevice& dev = ctx.device;
    Fit(dev, half_, ctx.width / 2, ctx.height / 2);
    Fit(dev, halfTemp_, ctx.width / 2, ctx.height / 2);
    BlurInto(dev, ctx.world, half_, halfTemp_.id, ctx.width, ctx.height, pass);
}

PostProcessingStack::BlurPass PostProcessingStack::BloomPass(const PostProcessing& pp, int frameHeight,
                                                            DeviceTexture light) const {
    BlurPass pass;
    pass.spacing = std::max(pp.bloomRadius * static_cast<float>(frameHeight) / 4.0f, 0.5f);
    pass.threshold = true;
    pass.thresholdValue = std::clamp(pp.bloomThreshold, 0.0f, 1.0f);
    pass.gain = pp.bloomAmount * pp.bloomGain;
    pass.light = light;
    return pass;
}

void PostProcessingStack::RunBloom(PostContext& ctx, const PostProcessing& pp, DeviceTexture light) {
    BlurAtHalfSize(ctx, BloomPass(pp, ctx.height, light));
    report_.bloom = true;
}

void PostProcessingStack::RunGlowUnderBlur(PostContext& ctx, const PostProcessing& pp, DeviceTexture light) {
    // The glow reaches a few times as far as the blur and the blur softens it further: at an
    // eighth of the size it looks the same, and each tap's four reads keep thin bright lines.
    RenderDevice& dev = ctx.device;
    BlurPass pass = BloomPass(pp, ctx.height, light);
    pass.spread = true;
    Fit(dev, glow_, ctx.width / 8, ctx.height / 8);
    const bool besideLight = beside_ == Beside::Glow && besidePart_.width > 0;
    if (besideLight) {
        pass.part = besidePart_;
        pass.light = besideLight_;
    } else {
        pass.lightPart = lightMapPart_;
        Fit(dev, glowTemp_, glow_.width, glow_.height);
    }
    BlurInto(dev, ctx.world, besideLight ? lightMap_ : glowTemp_, glow_.id, ctx.width, ctx.height, pass);
    report_.bloom = true;
}

void PostProcessingStack::RunBlur(PostContext& ctx, float reach, DeviceTexture light, bool withGlow) {
    BlurPass pass;
    pass.spacing = reach / 6.0f;
    pass.light = light;
    pass.lightPart = lightMapPart_;
    pass.glow = withGlow ? ctx.device.TargetTexture(glow_.id) : 0;
    BlurAtHalfSize(ctx, pass);
    report_.blur = true;
}

void PostProcessingStack::RunBlurSource(PostContext& ctx, const PostProcessing& pp, DeviceTarget world,
                                        bool halfSizeWorld) {
    // Panels sample it under themselves only (the HUD's buttons and bars, a pause menu), and
    // blurring all of it costs a software rasteriser about a full-frame copy: only the parts
    // the screen list samples are drawn, each with the rows its blur reads.
    RenderDevice& dev = ctx.device;
    Fit(dev, blurSource_, ctx.width / 4, ctx.height / 4);
    const int w = blurSource_.width, h = blurSource_.height;
    std::vector<PixelRect>& parts = regionScratch_;  // in the copy's pixels (rows as the panels' uv)
    parts.clear();
    for (const DrawItem& item : ctx.screen.Items()) {
        if (item.texture != blurSourceId_) continue;
        auto span = [](float from, float length, int size) {  // a pixel wider for the bilinear taps
            const float a = std::clamp(std::min(from, from + length), 0.0f, 1.0f);
            const float b = std::clamp(std::max(from, from + length), 0.0f, 1.0f);
            const int lo = std::max(static_cast<int>(std::floor(a * static_cast<float>(size))) - 1, 0);
            const int hi = std::min(static_cast<int>(std::ceil(b * static_cast<float>(size))) + 1, size);
            return std::pair<int, int>{lo, hi};
        };
        const auto [x0, x1] = span(item.uv.x, item.uv.width, w);
        const auto [y0, y1] = span(item.uv.y, item.uv.height, h);
        if (x1 > x0 && y1 > y0) parts.push_back({x0, y0, x1 - x0, y1 - y0});
    }
    if (parts.empty()) return;
    BlurPass pass;
    pass.spacing = std::max(pp.blurSourceRadius * static_cast<float>(ctx.height) / 6.0f, 1.0f);
    pass.flip = true;
    if (halfSizeWorld) {
        // A quarter of the frame's pixels to read: both axes in one pass over the parts cost
        // less than a second target to wait for.
        const float params[16] = {pass.spacing / static_cast<float>(ctx.width), pass.spacing / static_cast<float>(ctx.height), 1, 0,
                                  0, 1, 1, 1,
                                  1, 1, 0, 0,
                                  0, 0, 1, 1};
        for (const PixelRect& part : parts) {
            dev.SetEffectRegion(&part);
            Draw(dev, blurBothAxes_, blurSource_.id, {dev.TargetTexture(world)}, params, 4, false);
        }
        dev.SetEffectRegion(nullptr);
        report_.blurSource = true;
        return;
    }
    pass.light = ctx.light;
    // Its first pass goes beside the light map when the lighting left room there.
    const bool besideLight = beside_ == Beside::BlurSource && besidePart_.width > 0;
    if (besideLight) {
        pass.part = besidePart_;
        pass.light = besideLight_;
    } else {
        Fit(dev, blurSourceTemp_, w, h);
    }
    // The second pass writes the copy upside down from the temporary, reading its rows within
    // the blur's reach: the first pass covers those. Parts that overlap draw the same pixels again.
    const int reach = static_cast<int>(std::ceil(6 * pass.spacing * static_cast<float>(h) / static_cast<float>(ctx.height))) + 2;
    std::vector<PixelRect>& across = acrossScratch_;
    across.clear();
    for (const PixelRect& down : parts) {
        const int y0 = std::max(h - (down.y + down.height) - reach, 0), y1 = std::min(h - down.y + reach, h);
        across.push_back({down.x, y0, down.width, y1 - y0});
    }
    BlurInto(dev, world, besideLight ? lightMap_ : blurSourceTemp_, blurSource_.id, ctx.width, ctx.height, pass, across,
             parts);
    report_.blurSource = true;
}

std::pair<int, int> PostProcessingStack::PackCasters(const CameraView& view, Vec2 lightWorld, float radius) {
    const int first = static_cast<int>(casterBytes_.size() / 4);
    const Vec2 viewSize = view.HalfExtents() * 2;
    auto push = [this](uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
        casterBytes_.insert(casterBytes_.end(), {r, g, b, a});
    };
    auto encode = [&](Vec2 world) {
        // View fractions in [-1, 2] (one view beyond each edge) in 16 bits per axis.
        Vec2 v = ToViewUnits(view, world);
        auto q = [](float f) { return static_cast<uint32_t>(std::lround(Clamp01((f + 1) / 3) * 65535.0f)); };
        uint32_t x = q(v.x / viewSize.x), y = q(v.y / viewSize.y);
        push(static_cast<uint8_t>(x >> 8), static_cast<uint8_t>(x & 255), static_cast<uint8_t>(y >> 8),
             static_cast<uint8_t>(y & 255));
    };
    for (ShadowCaster2D* caster : casters_) {
        if (!caster->castsShadows || caster->path.size() < 2) continue;
        caster->WorldPath(pathScratch_);
        Vec2 centre;
        for (Vec2 p : pathScratch_) centre += p;
        centre = centre / static_cast<float>(pathScratch_.size());
        float extent = 0;
        for (Vec2 p : pathScratch_) extent = std::max(extent, Vec2::Distance(p, centre));
        if (Vec2::Distance(centre, lightWorld) - extent > radius) continue;  // out of the light's reach
        const uint32_t n = static_cast<uint32_t>(std::min<size_t>(pathScratch_.size(), 65535));
        push(static_cast<uint8_t>(n >> 8), static_cast<uint8_t>(n & 255), caster->selfShadows ? 255 : 0, 0);
        // A bounding circle, so the shader skips the outline of a caster its ray passes far
        // from. It is widened by a few steps of the coordinates' rounding, so that it holds the
        // outline as the shader reads it.
        encode(centre);
        const float step = 3.0f * std::max(viewSize.x, viewSize.y) / 65535.0f;
        const float bound = (extent + 4 * step) / (3.0f * viewSize.x);
        const uint32_t r = bound < 1.0f ? static_cast<uint32_t>(std::ceil(bound * 65535.0f)) : 65535;  // 65535: no bound
        push(static_cast<uint8_t>(r >> 8), static_cast<uint8_t>(r & 255), 0, 0);
        for (uint32_t i = 0; i < n; ++i) encode(pathScratch_[i]);
    }
    return {first, static_cast<int>(casterBytes_.size() / 4) - first};
}

void PostProcessingStack::UploadCasters(RenderDevice& device) {
    const int texels = static_cast<int>(casterBytes_.size() / 4);
    const int rows = std::max(1, (texels + CasterTextureWidth - 1) / CasterTextureWidth);
    casterBytes_.resize(static_cast<size_t>(rows) * CasterTextureWidth * 4, 0);
    if (!casterData_ || rows > casterRows_) {
        if (casterData_) device.DestroyTexture(casterData_);
        int capacity = 1;
        while (capacity < rows) capacity *= 2;
        std::vector<uint8_t> zeroed(static_cast<size_t>(capacity) * CasterTextureWidth * 4, 0);
        std::copy(casterBytes_.begin(), casterBytes_.end(), zeroed.begin());
        casterData_ = device.CreateTexture(CasterTextureWidth, capacity, TextureFormat::RGBA8, zeroed.data());
        casterRows_ = capacity;
    } else {
        device.UpdateTexture(casterData_, 0, 0, CasterTextureWidth, rows, casterBytes_.data());
    }
}

DeviceTexture PostProcessingStack::RunLighting(PostContext& ctx, const Light2DRenderer& settings, LightUse use,
                                               Beside room) {
    RenderDevice& dev = ctx.device;
    const CameraView& view = ctx.camera;
    const float scale = std::clamp(settings.lightMapScale, 0.1f, 1.0f);
    const int mapW = std::max(static_cast<int>(static_cast<float>(ctx.width) * scale), 1);
    const int mapH = std::max(static_cast<int>(static_cast<float>(ctx.height) * scale), 1);
    const float spacing = settings.shadowSoftness / scale;  // frame pixels per tap
    float kernel[16] = {};
    const bool foldable = settings.shadowSoftness > 0 && FoldAxis(spacing * mapW / ctx.width, kernel, kernel + 4) &&
                          FoldAxis(spacing * mapH / ctx.height, kernel + 8, kernel + 12);
    // With a one-pass blur the lights go to a map of their own and the light map is drawn from
    // it; the panels' blurred copy or the glow then takes its first pass in the light map's
    // target beside the map, lighting the world it reads with the lights' map: one target fewer
    // to wait for. (The lights' map is not softened yet, a difference their far wider blur hides.)
    const bool shared = room != Beside::Nothing && foldable;
    const int shrink = room == Beside::Glow ? 8 : 4;  // an eighth- or a quarter-size pass
    const int copyW = ctx.width / shrink, copyH = ctx.height / shrink;
    Fit(dev, lightMap_, shared ? mapW + copyW : mapW, shared ? std::max(mapH, copyH) : mapH);
    lightMapPart_ = {static_cast<float>(mapW) / static_cast<float>(lightMap_.width),
                     static_cast<float>(mapH) / static_cast<float>(lightMap_.height)};
    beside_ = room;
    besidePart_ = shared ? PixelRect{mapW, 0, copyW, copyH} : PixelRect{};
    report_.lighting = true;

    Scene* active = engine_.ActiveScene();
    Scene* persistent = &engine_.scenes().PersistentScene();
    auto rendered = [&](const Light2D* l) {
        Scene* s = &l->scene();
        return l->isActiveAndEnabled() && (s == active || s == persistent);
    };

    Color ambient{0, 0, 0, 1};
    for (Light2D* l : lights_)
        if (rendered(l) && l->lightType == Light2DType::Global) {
            ambient.r += l->color.r * l->intensity;
            ambient.g += l->color.g * l->intensity;
            ambient.b += l->color.b * l->intensity;
        }
    const float fill[4] = {std::min(ambient.r, 1.0f), std::min(ambient.g, 1.0f), std::min(ambient.b, 1.0f), 1};

    struct Job {
        float params[16];
        PixelRect region;  ///< the light's square on the light map
    };
    const float toMapX = static_cast<float>(mapW) / (view.HalfExtents().x * 2);
    const float toMapY = static_cast<float>(mapH) / (view.HalfExtents().y * 2);
    // Light-map pixels a light at `at` (view units) with reach `r` may touch, a pixel wider
    // each way, cut to the map.
    auto square = [&](Vec2 at, float r) {
        const int x0 = std::max(static_cast<int>(std::floor((at.x - r) * toMapX)) - 1, 0);
        const int y0 = std::max(static_cast<int>(std::floor((at.y - r) * toMapY)) - 1, 0);
        const int x1 = std::min(static_cast<int>(std::ceil((at.x + r) * toMapX)) + 1, mapW);
        const int y1 = std::min(static_cast<int>(std::ceil((at.y + r) * toMapY)) + 1, mapH);
        return PixelRect{x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
    };
    std::vector<Job> jobs;
    casterBytes_.clear();
    const Vec2 viewSize = view.HalfExtents() * 2;
    for (Light2D* l : lights_) {
        if (!rendered(l) || l->lightType != Light2DType::Point || l->intensity <= 0) continue;
        const float outer = l->WorldOuterRadius();
        if (outer <= 0) continue;
        const Vec2 world = l->transform().position();
        const Vec2 at = ToViewUnits(view, world);
        if (at.x + outer < 0 || at.y + outer < 0 || at.x - outer > viewSize.x || at.y - outer > viewSize.y) continue;
        auto [first, count] = l->castsShadows ? PackCasters(view, world, outer) : std::pair<int, int>{0, 0};
        Job job{{at.x, at.y, std::min(l->WorldInnerRadius(), outer), outer,
                 l->color.r, l->color.g, l->color.b, l->intensity,
                 viewSize.x, viewSize.y, Clamp01(l->falloffIntensity), Clamp01(l->shadowIntensity),
                 static_cast<float>(first), static_cast<float>(count), static_cast<float>(CasterTextureWidth), 0},
                square(at, outer)};
        jobs.push_back(job);
    }
    if (!jobs.empty()) UploadCasters(dev);
    PixelRect lit;  // every light's square
    for (const Job& job : jobs) {
        const int x0 = lit.width ? std::min(lit.x, job.region.x) : job.region.x;
        const int y0 = lit.width ? std::min(lit.y, job.region.y) : job.region.y;
        const int x1 = std::max(lit.x + lit.width, job.region.x + job.region.width);
        const int y1 = std::max(lit.y + lit.height, job.region.y + job.region.height);
        lit = {x0, y0, x1 - x0, y1 - y0};
    }
    // Soft shadows blur the lights in one pass from a map of their own when the blur's reach
    // fits the one-pass kernel: every pass that reads the one before costs a software
    // rasteriser a wait of its own.
    const bool soft = settings.shadowSoftness > 0 && lit.width > 0 && lit.height > 0;
    const bool lightsApart = shared || (soft && foldable);
    if (lightsApart) Fit(dev, lightTemp_, mapW, mapH);
    const Target& raw = lightsApart ? lightTemp_ : lightMap_;
    Draw(dev, fill_, raw.id, {}, fill, 1, false);
    // A point light adds nothing beyond its outer radius: each is drawn over its square only.
    for (const Job& job : jobs) {
        dev.SetEffectRegion(&job.region);
        Draw(dev, pointLight_, raw.id, {0, casterData_}, job.params, 4, true);
    }
    dev.SetEffectRegion(nullptr);
    report_.pointLights = static_cast<int>(jobs.size());

    const PixelRect map{0, 0, mapW, mapH};
    if (lightsApart) {
        dev.SetEffectRegion(&map);
        Draw(dev, fill_, lightMap_.id, {}, fill, 1, false);
        dev.SetEffectRegion(nullptr);
    }
    if (soft) {
        BlurPass pass;
        pass.spacing = spacing;
        // Outside the lights the map holds the ambient level alone, which blurs to itself: only
        // what lies within the blur's reach of a light is blurred. The first of two passes also
        // covers the rows the second one reads.
        const int reachX = static_cast<int>(std::ceil(6 * pass.spacing * mapW / ctx.width)) + 2;
        const int reachY = static_cast<int>(std::ceil(6 * pass.spacing * mapH / ctx.height)) + 2;
        auto grow = [&](const PixelRect& r, int gx, int gy) {
            const int x0 = std::max(r.x - gx, 0), y0 = std::max(r.y - gy, 0);
            const int x1 = std::min(r.x + r.width + gx, mapW), y1 = std::min(r.y + r.height + gy, mapH);
            return PixelRect{x0, y0, x1 - x0, y1 - y0};
        };
        const PixelRect down = grow(lit, reachX, reachY);
        if (lightsApart) {
            dev.SetEffectRegion(&down);
            Draw(dev, lightBlur_, lightMap_.id, {dev.TargetTexture(lightTemp_.id)}, kernel, 4, false);
            dev.SetEffectRegion(nullptr);
        } else {
            Fit(dev, lightTemp_, mapW, mapH);
            const PixelRect across = grow(down, 0, reachY);
            BlurInto(dev, lightMap_.id, lightTemp_, lightMap_.id, ctx.width, ctx.height, pass, {&across, 1}, {&down, 1});
        }
    }
    if (shared) besideLight_ = dev.TargetTexture(lightTemp_.id);
    const DeviceTexture light = dev.TargetTexture(lightMap_.id);
    if (use == LightUse::ReadByPasses) return light;
    if (use == LightUse::Shown) {
        ctx.light = light;
        const float w = static_cast<float>(lightMap_.width), h = static_cast<float>(lightMap_.height);
        const float uv[4] = {static_cast<float>(mapW) / w, static_cast<float>(mapH) / h, (static_cast<float>(mapW) - 0.5f) / w,
                             (static_cast<float>(mapH) - 0.5f) / h};
        std::copy(std::begin(uv), std::end(uv), ctx.lightUv);
        return light;
    }
    // The world is multiplied by the light map where it lies, by blending: no copy of it.
    dev.MultiplyEffect(copy_, ctx.world, &light, 1, nullptr, 0);
    report_.drawCalls++;
    return light;
}

}  // namespace lumen
