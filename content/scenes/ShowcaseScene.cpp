/*
 * Builds a self-running demo scene in code and then drives it. BuildShowcaseScene creates the
 * ShowcaseScene component first, and the builders for camera, backdrop, arena, pillars, bodies and
 * UI store references to what they create in its fields. Start launches the looping tweens, and
 * Update moves the bodies, refreshes the blurred panels and places the list's thumb. The countdown
 * has no timer of its own: a repeating tween feeds an angle to SetArc, which redraws the arc and
 * calls Pulse when the angle jumps back. The dark level is likewise read from the lighting
 * component's enabled state.
 */
#include "content/scenes/ShowcaseScene.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "engine/audio/SoundManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/di/Container.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraController.h"
#include "engine/render/Light2D.h"
#include "engine/render/Light2DRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PostProcessing.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShadowCaster2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/timing/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/TranslucentPanel.h"
#include "game/core/GameConstants.h"

namespace lumen {
namespace {

// ---- palette: deep night blue with four neon accents -------------------------------------
constexpr Color Night{0.020f, 0.024f, 0.058f};
constexpr Color Ink{0.050f, 0.058f, 0.125f};
constexpr Color Floor{0.075f, 0.085f, 0.18f};
constexpr Color Cyan{0.28f, 0.93f, 1.0f};
constexpr Color Magenta{1.0f, 0.30f, 0.76f};
constexpr Color Amber{1.0f, 0.74f, 0.28f};
constexpr Color Lime{0.56f, 1.0f, 0.52f};
constexpr Color Violet{0.52f, 0.42f, 1.0f};
constexpr Color TextMain{0.93f, 0.95f, 1.0f};
constexpr Color TextMuted{0.58f, 0.62f, 0.82f};
constexpr Color PanelTint{0.10f, 0.12f, 0.26f, 0.62f};

constexpr float ArenaRadius = 3.7f;
// Lies outside the arena's rim at 3.7, which leaves a band of 0.4 for the tick marks.
constexpr float ArcRadius = 4.1f;
// Exceeds the outer radius of the countdown's glow, 4.1 + 0.15 = 4.25, so the ring does not touch
// the edge of the fitted circle.
constexpr float CameraFitRadius = 4.7f;
constexpr float CameraFitMargin = 0.9f;

// One additive material shared by the glows, trails and particles. The builders take it by
// reference and pass the shared pointer on to the renderers.
struct Materials {
    std::shared_ptr<Material> additive = Material::Additive("ShowcaseGlow");
};

// ---- world helpers -----------------------------------------------------------------------

GameObject& Object(Scene& scene, const char* name, GameObject* parent = nullptr, Vec2 at = {}) {
    GameObject& go = scene.CreateObject(name, parent);
    go.transform().localPosition = at;
    return go;
}

// Adds one more renderer on each call, so a single object can stack several sprites; the order
// argument decides which lies on top within a layer. The size is square, and callers that need a
// bar overwrite it afterwards, as the ticks do.
SpriteRenderer& Sprite(GameObject& go, SpriteShape shape, float diameter, Color color, const char* layer, int order,
                       const std::shared_ptr<Material>& material = nullptr) {
    auto& sr = go.AddComponent<SpriteRenderer>();
    sr.shape = shape;
    sr.size = {diameter, diameter};
    sr.color = color;
    sr.SetSortingLayer(layer);
    sr.sortingOrder = order;
    sr.sharedMaterial = material;
    return sr;
}

// The colour stays constant from start to end while the alpha falls from startAlpha to zero, so
// things fade without changing hue.
Gradient FadeOut(Color c, float startAlpha) {
    return Gradient({{c, 0}, {c, 1}}, {{startAlpha, 0}, {0, 1}});
}

// Sparks shed by a moving body: they stay where they were born (world space) and fade.
void AddSparks(GameObject& go, Color color, float rate, const Materials& mats) {
    auto& ps = go.AddComponent<ParticleSystem>();
    ps.main.startLifetime = ParticleFloat::Range(0.35f, 0.9f);
    ps.main.startSpeed = ParticleFloat::Range(0.15f, 0.7f);
    ps.main.startSize = ParticleFloat::Range(0.05f, 0.13f);
    ps.main.startColor = ParticleColor::TwoColors(color, Color::Lerp(color, Color::White(), 0.6f));
    ps.main.simulationSpace = ParticleSimulationSpace::World;
    // Well above what is needed: at 26 sparks a second living at most 0.9 seconds, about 24 exist
    // at once.
    ps.main.maxParticles = 160;
    ps.emission.rateOverTime = rate;
    ps.shape.shapeType = ParticleShapeType::Circle;
    ps.shape.radius = 0.12f;
    ps.colorOverLifetime.enabled = true;
    ps.colorOverLifetime.color = FadeOut(Color::White(), 1);
    ps.sizeOverLifetime.enabled = true;
    ps.sizeOverLifetime.size = AnimationCurve::FromKeys({{0, 1}, {1, 0.2f}});
    ps.renderer.sharedMaterial = mats.additive;
    ps.renderer.SetSortingLayer("Effect");
    ps.renderer.sortingOrder = 1;
}

void AddTrail(GameObject& go, Color color, float width, float seconds, const Materials& mats) {
    auto& trail = go.AddComponent<TrailRenderer>();
    trail.time = seconds;
    trail.widthMultiplier = width;
    // The curve scales the multiplier, so the trail is full width at the body and tapers to a
    // point at its tail.
    trail.widthCurve = AnimationCurve::FromKeys({{0, 1}, {1, 0}});
    trail.colorGradient = FadeOut(color, 0.75f);
    trail.minVertexDistance = 0.05f;
    trail.sharedMaterial = mats.additive;
    trail.SetSortingLayer("Effect");
}

// A glowing body: white-hot core, coloured disc, soft halo, trail and sparks.
GameObject& Body(Scene& scene, const char* name, SpriteShape shape, float size, Color color, const Materials& mats) {
    GameObject& go = Object(scene, name);
    Sprite(go, SpriteShape::Glow, size * 4.2f, color.WithAlpha(0.55f), "Player", 0, mats.additive);
    auto& disc = Sprite(go, shape, size, color, "Player", 1);
    if (shape == SpriteShape::Star) {
        disc.params.sides = 5;
        disc.params.innerRatio = 0.48f;
        disc.params.cornerRadius = 0.02f;
    }
    Sprite(go, SpriteShape::Circle, size * 0.42f, Color::Lerp(color, Color::White(), 0.8f), "Player", 2);
    AddTrail(go, color, size * 0.85f, 0.8f, mats);
    AddSparks(go, color, 26, mats);
    return go;
}

void BuildCamera(Scene& scene, ShowcaseScene& show) {
    GameObject& go = Object(scene, "Main Camera");
    auto& camera = go.AddComponent<Camera>();
    camera.backgroundColor = Night;
    camera.fitRadius = CameraFitRadius;
    camera.fitMargin = CameraFitMargin;
    auto& controller = go.AddComponent<CameraController>();
    // ShakeCamera asks for this preset by its name, so the two strings must stay equal.
    controller.presets = {{"Shake", 0.45f, {0.22f, 0.22f}, 1.2f, 28, true}};
    auto& post = go.AddComponent<PostProcessing>();
    post.bloomThreshold = 0.62f;
    // Pulse raises this value and tweens it back to zero.
    post.bloomAmount = 0;  // bloom flares with each pulse: a full-frame pass is not free on software GL
    post.bloomRadius = 0.025f;
    post.blurSourceRadius = 0.028f;
    auto& lighting = go.AddComponent<Light2DRenderer>();
    lighting.shadowSoftness = 0.8f;
    // This enabled flag doubles as the scene's dark state, which IsDark reads back.
    lighting.SetEnabled(false);  // the dark level is off until asked for
    show.cameraController = controller.SelfRef<CameraController>();
    show.post = post.SelfRef<PostProcessing>();
    show.lighting = lighting.SelfRef<Light2DRenderer>();

    // The dark level's ambient: a faint blue so the arena's outline still reads.
    auto& ambient = go.AddComponent<Light2D>();
    ambient.lightType = Light2DType::Global;
    ambient.color = {0.45f, 0.5f, 1.0f};
    ambient.intensity = 0.1f;
}

// Soft colour fields, faint guide rings and drifting motes behind everything: they give the
// frosted panels something to blur and keep the dark background from reading as flat.
void BuildBackdrop(Scene& scene, ShowcaseScene& show, const Materials& mats) {
    struct Field {
        Vec2 at;
        float size;
        Color color;
    };
    const Field fields[] = {{{-7.4f, 2.2f}, 10, Violet.WithAlpha(0.26f)},
                            {{7.6f, -1.8f}, 10, Cyan.WithAlpha(0.16f)},
                            {{6.4f, 4.2f}, 6.5f, Magenta.WithAlpha(0.16f)},
                            {{-6.2f, -4.4f}, 6.5f, Cyan.WithAlpha(0.12f)}};
    // Numbers the names only; the order of the fields is also their index in drifters, which
    // MoveBodies turns into a phase.
    int i = 0;
    for (const Field& f : fields) {
        GameObject& go = Object(scene, ("BG_Field" + std::to_string(i++)).c_str(), nullptr, f.at);
        Sprite(go, SpriteShape::Glow, f.size, f.color, "Background", 0, mats.additive);
        show.drifters.push_back(go.ref());
    }
    for (float d : {10.6f, 13.4f, 16.6f}) {
        GameObject& go = Object(scene, "BG_Ring");
        // Alpha shrinks as the diameter grows: 0.09 at 10.6, about 0.071 at 13.4 and 0.057 at
        // 16.6, so the rings dissolve outwards.
        auto& ring = Sprite(go, SpriteShape::Ring, d, Violet.WithAlpha(0.09f * 10.6f / d), "Background", 1);
        ring.params.thickness = 0.025f;
    }

    GameObject& motes = Object(scene, "PS_Motes");
    auto& ps = motes.AddComponent<ParticleSystem>();
    ps.main.startLifetime = ParticleFloat::Range(7, 12);
    ps.main.startSpeed = ParticleFloat::Range(0.05f, 0.25f);
    ps.main.startSize = ParticleFloat::Range(0.03f, 0.09f);
    ps.main.startColor = ParticleColor::TwoColors(Cyan.WithAlpha(0.5f), Violet.WithAlpha(0.7f));
    // Leaves room for the opening burst: 120 motes plus 18 a second reach about 246 after 7
    // seconds, when the first of the burst begin to die.
    ps.main.maxParticles = 260;
    ps.emission.rateOverTime = 18;
    ps.emission.bursts = {{0, 120, 1, 0.01f, 1}};  // the sky is already full at the first frame
    ps.shape.shapeType = ParticleShapeType::Circle;
    ps.shape.radius = 10.5f;
    ps.velocityOverLifetime.enabled = true;
    ps.velocityOverLifetime.linear = {0.02f, 0.06f};
    ps.colorOverLifetime.enabled = true;
    // The alpha rises during the first fifth of a mote's life, holds until three quarters and then
    // drops to zero, so motes neither pop in nor vanish abruptly.
    ps.colorOverLifetime.color = Gradient({{Color::White(), 0}}, {{0, 0}, {1, 0.2f}, {1, 0.75f}, {0, 1}});
    ps.renderer.sharedMaterial = mats.additive;
    ps.renderer.SetSortingLayer("Background");
    ps.renderer.sortingOrder = 2;
}

// Stacks the arena from the shadow upwards through sorting layers and orders, with its parts as
// children of one object. It also hands the component what the countdown needs later: the rim, the
// arc, the moving head and the burst.
void BuildArena(Scene& scene, ShowcaseScene& show, const Materials& mats) {
    GameObject& arena = Object(scene, "GO_Arena");
    // Beneath: a dark drop shadow and a cyan under-glow spilling past the rim.
    GameObject& shadow = Object(scene, "SP_Shadow", &arena, {0.12f, -0.3f});
    Sprite(shadow, SpriteShape::Glow, ArenaRadius * 2.7f, Color::Black().WithAlpha(0.85f), "Default", 0);
    Sprite(arena, SpriteShape::Glow, ArenaRadius * 2.75f, Cyan.WithAlpha(0.30f), "Default", 1, mats.additive);

    Sprite(arena, SpriteShape::Circle, ArenaRadius * 2, Floor, "Arena", 0);
    // A dot grid on the floor: it is what the comet's light reveals (and the shadows hide).
    constexpr float pitch = 0.4f;
    for (float y = -ArenaRadius; y <= ArenaRadius; y += pitch)
        for (float x = -ArenaRadius; x <= ArenaRadius; x += pitch) {
            // Shifts every other row by half a pitch to stagger the dots. The first row, y = -3.7,
            // gives -9.25, rounded to -9; its remainder is -1, which still counts as true, so rows
            // below the middle alternate just like those above.
            const Vec2 at{x + (static_cast<int>(std::lround(y / pitch)) % 2 ? pitch * 0.5f : 0), y};
            // The loops cover a square; this trims it to a disc that ends 0.3 short of the rim.
            if (at.Length() > ArenaRadius - 0.3f) continue;
            Sprite(Object(scene, "SP_Dot", &arena, at), SpriteShape::Circle, 0.05f, Violet.WithAlpha(0.38f), "Arena", 1);
        }
    Sprite(arena, SpriteShape::Glow, ArenaRadius * 1.9f, Violet.WithAlpha(0.10f), "Arena", 1, mats.additive);
    // Ticks between the rim and the countdown ring, every third one brighter.
    for (int i = 0; i < 48; ++i) {
        // 48 ticks at 7.5 degrees close the full circle.
        const float a = i * 7.5f;
        GameObject& tick = Object(scene, "SP_Tick", &arena, Vec2::FromAngle(a) * (ArenaRadius + 0.2f));
        // Turning the tick by its own polar angle points its long side along the radius.
        tick.transform().localRotation = a;
        auto& sr = Sprite(tick, SpriteShape::RoundedRect, 1, Cyan.WithAlpha(i % 3 == 0 ? 0.45f : 0.16f), "Arena", 2);
        // Replaces the square size set by Sprite. A long tick centred at radius 3.9 spans 3.82 to
        // 3.98, which stays clear of the rim and ends where the countdown's stroke begins.
        sr.size = {i % 3 == 0 ? 0.16f : 0.09f, 0.025f};
        sr.params.cornerRadius = 0.012f;
    }

    GameObject& rim = Object(scene, "SP_Rim", &arena);
    // Adding 0.36 to the diameter moves the outer edge out by 0.18, half the thickness, so the
    // halo straddles the rim line evenly. Halo and line share one object, which lets Pulse scale
    // them together.
    auto& halo = Sprite(rim, SpriteShape::Ring, ArenaRadius * 2 + 0.36f, Cyan.WithAlpha(0.3f), "Arena", 3, mats.additive);
    halo.params.thickness = 0.36f;
    halo.params.softness = 0.18f;
    auto& ring = Sprite(rim, SpriteShape::Ring, ArenaRadius * 2, Color::Lerp(Cyan, Color::White(), 0.35f), "Arena", 4);
    ring.params.thickness = 0.07f;
    show.rimRing = ring.SelfRef<SpriteRenderer>();

    // The countdown: a dim full track and the bright arc over it, cut from the top.
    auto& track = Sprite(Object(scene, "SP_ArcTrack", &arena), SpriteShape::Ring, ArcRadius * 2, Magenta.WithAlpha(0.14f),
                         "Arena", 5);
    track.params.thickness = 0.12f;
    GameObject& arcGo = Object(scene, "SP_CountdownArc", &arena);
    auto& arcGlow = Sprite(arcGo, SpriteShape::ArcRing, ArcRadius * 2 + 0.3f, Magenta.WithAlpha(0.36f), "Arena", 6,
                           mats.additive);
    arcGlow.params.thickness = 0.36f;
    arcGlow.params.softness = 0.16f;
    auto& arc = Sprite(arcGo, SpriteShape::ArcRing, ArcRadius * 2, Color::Lerp(Magenta, Color::White(), 0.25f), "Arena", 7);
    arc.params.thickness = 0.12f;
    // Both sprites start at the top with nothing cut away. SetArc later writes the same "_Arc1"
    // value to both, so they must use the same start angle.
    for (SpriteRenderer* sr : {&arcGlow, &arc}) {
        sr->material().SetFloat("_Angle", 90);
        sr->material().SetFloat("_Arc1", 0);
    }
    show.arc = arc.SelfRef<SpriteRenderer>();
    // Half the stroke's thickness of 0.12 is taken off, so the head rides along the middle of the
    // line, at 4.04, and not on its outer edge.
    show.arcRadius = ArcRadius - 0.06f;
    // Starts at the top, the same spot ShowCountdown computes for a hidden angle of zero.
    GameObject& head = Object(scene, "SP_ArcHead", &arena, {0, show.arcRadius});
    Sprite(head, SpriteShape::Glow, 0.9f, Magenta.WithAlpha(0.9f), "Effect", 2, mats.additive);
    Sprite(head, SpriteShape::Circle, 0.16f, Color::White(), "Effect", 3);
    show.arcHead = head.ref();

    GameObject& burstGo = Object(scene, "PS_RimBurst", &arena);
    auto& burst = burstGo.AddComponent<ParticleSystem>();
    // With no play on awake and a rate of zero, this system stays empty until Pulse emits into it
    // by hand.
    burst.main.playOnAwake = false;
    burst.main.startLifetime = ParticleFloat::Range(0.5f, 1.1f);
    burst.main.startSpeed = ParticleFloat::Range(0.8f, 2.6f);
    burst.main.startSize = ParticleFloat::Range(0.06f, 0.16f);
    burst.main.startColor = ParticleColor::TwoColors(Magenta, Cyan);
    // One pulse emits 140, so even two bursts alive together, 280 particles, stay under the cap.
    burst.main.maxParticles = 300;
    burst.emission.rateOverTime = 0.0f;
    burst.shape.shapeType = ParticleShapeType::Circle;
    burst.shape.radius = ArcRadius;
    burst.shape.radiusThickness = 0;
    burst.colorOverLifetime.enabled = true;
    burst.colorOverLifetime.color = FadeOut(Color::White(), 1);
    burst.renderer.sharedMaterial = mats.additive;
    burst.renderer.SetSortingLayer("Effect");
    show.rimBurst = burst.SelfRef<ParticleSystem>();
}

// Hexagonal pillars: lit from inside in the bright arena, shadow casters in the dark one.
void BuildPillars(Scene& scene, ShowcaseScene& show, const Materials& mats) {
    // The pillars stand 120 degrees apart, but their unequal distances from the centre keep the
    // layout from looking mechanical.
    const float angles[] = {35, 155, 275};
    const float radii[] = {1.85f, 2.05f, 1.7f};
    for (int i = 0; i < 3; ++i) {
        GameObject& go = Object(scene, ("GO_Pillar" + std::to_string(i)).c_str(), nullptr,
                                Vec2::FromAngle(angles[i]) * radii[i]);
        Sprite(go, SpriteShape::Glow, 1.9f, Violet.WithAlpha(0.32f), "Enemy", 0, mats.additive);
        auto& edge = Sprite(go, SpriteShape::Polygon, 0.86f, Violet, "Enemy", 1);
        edge.params.sides = 6;
        edge.params.cornerRadius = 0.04f;
        // The dark face is 0.14 smaller across than the violet polygon beneath it, and the part
        // left uncovered reads as a glowing outline.
        auto& face = Sprite(go, SpriteShape::Polygon, 0.72f, Ink, "Enemy", 2);
        face.params.sides = 6;
        face.params.cornerRadius = 0.03f;
        auto& core = Sprite(go, SpriteShape::Polygon, 0.22f, Violet.WithAlpha(0.85f), "Enemy", 3);
        core.params.sides = 6;
        auto& caster = go.AddComponent<ShadowCaster2D>();
        // Drops whatever outline the caster holds so that the six corners below are the whole
        // path.
        caster.path.clear();
        // The radius is half the edge sprite's 0.86, so the shadow starts at the visible outline.
        // A change to that sprite's size must be repeated here.
        for (int k = 0; k < 6; ++k) caster.path.push_back(Vec2::FromAngle(90 + 60.0f * k) * 0.43f);
        // Odd pillars turn backwards at 14 degrees a second, even ones forwards at 11. The caster
        // is on the same object as the sprites, so the shadow turns with them.
        show.spinners.push_back({go.ref(), i % 2 ? -14.0f : 11.0f});
    }
}

// Gives each body a closed path around the arena's centre for MoveBodies to evaluate. The comet
// and the orbiter also carry a light, so in the dark level the lit area travels with them.
void BuildBodies(Scene& scene, ShowcaseScene& show, const Materials& mats) {
    GameObject& comet = Body(scene, "GO_Comet", SpriteShape::Circle, 0.4f, Cyan, mats);
    auto& light = comet.AddComponent<Light2D>();
    light.color = {0.78f, 0.96f, 1.0f};
    light.intensity = 1.8f;
    light.innerRadius = 0.9f;
    light.outerRadius = 4.8f;
    light.falloffIntensity = 0.35f;
    // The vertical speed is twice the horizontal one, which bends the path into a figure eight
    // that repeats after 2π / 0.62, about 10 seconds. Its farthest possible reach, about 3.3,
    // stays inside the rim at 3.7.
    show.paths.push_back({comet.ref(), {0, 0}, {2.7f, 1.9f}, {0.62f, 1.24f}, 0.4f, 0, 0});

    GameObject& orbiter = Body(scene, "GO_Orbiter", SpriteShape::Circle, 0.3f, Magenta, mats);
    auto& glow = orbiter.AddComponent<Light2D>();
    glow.color = {1.0f, 0.55f, 0.85f};
    glow.intensity = 1.2f;
    glow.outerRadius = 2.4f;
    // Equal radii and equal speeds on both axes make this a plain circle.
    show.paths.push_back({orbiter.ref(), {0, 0}, {3.05f, 3.05f}, {0.85f, 0.85f}, 2.2f, 0, 0});

    GameObject& star = Body(scene, "GO_Star", SpriteShape::Star, 0.42f, Amber, mats);
    // Negative speeds send the star round the opposite way to the orbiter.
    show.paths.push_back({star.ref(), {0, 0}, {1.05f, 1.05f}, {-1.15f, -1.15f}, 0.9f, 0, 140});

    GameObject& drifter = Body(scene, "GO_Drifter", SpriteShape::RoundedRect, 0.28f, Lime, mats);
    // Index 1 is the coloured disc, because Body adds the halo before it and the core after it.
    // Reordering the sprites there would round the wrong one.
    if (auto* sr = drifter.GetComponents<SpriteRenderer>()[1]) sr->params.cornerRadius = 0.07f;
    show.paths.push_back({drifter.ref(), {0, 0}, {3.1f, 0.95f}, {0.48f, 0.48f}, 4.0f, 32, -90});
}

// ---- UI helpers --------------------------------------------------------------------------

RectTransform& UiRect(Scene& scene, GameObject& parent, const std::string& name, Vec2 anchor, Vec2 pivot, Vec2 pos,
                      Vec2 size) {
    GameObject& go = scene.CreateObject(name, &parent);
    auto& rt = go.AddComponent<RectTransform>();
    // Both anchors start on the same point, so size is the actual width and height. Callers that
    // want to stretch with the parent change the anchors afterwards.
    rt.anchorMin = rt.anchorMax = anchor;
    rt.pivot = pivot;
    rt.anchoredPosition = pos;
    rt.sizeDelta = size;
    return rt;
}

// Anchored at the parent's top-left corner, measured downwards: the way a panel is laid out.
RectTransform& TopLeft(Scene& scene, GameObject& parent, const std::string& name, Vec2 pos, Vec2 size) {
    // Offsets are given as positive distances down from the top, while UI coordinates grow
    // upwards, hence the sign change: {32, 78} becomes {32, -78}.
    return UiRect(scene, parent, name, {0, 1}, {0, 1}, {pos.x, -pos.y}, size);
}

TextLabel& Label(RectTransform& rt, const std::string& text, float size, Color color,
                 TextAlign align = TextAlign::Left, TextVerticalAlign vertical = TextVerticalAlign::Middle) {
    auto& label = rt.gameObject().AddComponent<TextLabel>();
    label.text = text;
    label.fontSize = size;
    label.color = color;
    label.align = align;
    label.verticalAlign = vertical;
    // Labels stay on one line unless the caller turns wrapping on, as the status text does.
    label.wrap = false;
    return label;
}

Image& Fill(RectTransform& rt, SpriteShape shape, Color color, float corner = 0) {
    auto& image = rt.gameObject().AddComponent<Image>();
    image.shape = shape;
    image.color = color;
    image.params.cornerRadius = corner;
    return image;
}

TranslucentPanel& Panel(RectTransform& rt, ShowcaseScene& show) {
    auto& panel = rt.gameObject().AddComponent<TranslucentPanel>();
    panel.color = PanelTint;
    panel.params.cornerRadius = 28;
    // Registers the panel with the component, since KeepBlurSource walks this list to supply the
    // blurred image. A panel built without this helper would not receive it.
    show.panels.push_back(panel.SelfRef<TranslucentPanel>());
    // A hairline edge catches the light like glass.
    RectTransform& edge = UiRect(rt.scene(), rt.gameObject(), "IMG_Edge", {0, 0}, {0.5f, 0.5f}, {}, {});
    edge.StretchToParent();
    Image& line = Fill(edge, SpriteShape::RoundedRect, {0.62f, 0.70f, 1.0f, 0.22f}, 28);
    line.params.thickness = 1.5f;
    // The edge covers the whole panel, so it must let the pointer through to what lies beneath.
    line.raycastTarget = false;
    return panel;
}

// A pill button: the face lights up on hover and fully on press, the outline brightens, and
// a press squeezes it a little.
Button& PillButton(Scene& scene, GameObject& parent, const std::string& name, Vec2 pos, const std::string& caption,
                   Color accent, TextLabel** captionOut) {
    // The width fills the 440-wide controls panel between its margins of 32, and the corner radius
    // of 36, half the height, rounds the ends into a pill.
    const Vec2 size{376, 72};
    RectTransform& rt = TopLeft(scene, parent, name, pos, size);
    Image& face = Fill(rt, SpriteShape::RoundedRect, Color::Lerp({0.22f, 0.28f, 0.58f, 0.95f}, accent, 0.18f), 36);
    auto& button = rt.gameObject().AddComponent<Button>();
    button.targetGraphic = face.SelfRef<Graphic>();
    button.colors.normalColor = {0.55f, 0.55f, 0.6f, 1};
    button.colors.highlightedColor = {0.82f, 0.85f, 0.95f, 1};
    button.colors.pressedColor = {1, 1, 1, 1};
    // Keeps a clicked button from staying lit while it remains selected.
    button.colors.selectedColor = button.colors.normalColor;
    button.colors.fadeDuration = 0.08f;

    RectTransform& outlineRt = UiRect(scene, rt.gameObject(), "IMG_Outline", {0, 0}, {0.5f, 0.5f}, {}, {});
    outlineRt.StretchToParent();
    Image& outline = Fill(outlineRt, SpriteShape::RoundedRect, accent.WithAlpha(0.45f), 36);
    outline.params.thickness = 2;
    outline.raycastTarget = false;

    RectTransform& dotRt = UiRect(scene, rt.gameObject(), "IMG_Dot", {0, 0.5f}, {0.5f, 0.5f}, {40, 0}, {40, 40});
    Image& halo = Fill(dotRt, SpriteShape::Glow, accent.WithAlpha(0.8f));
    halo.blend = BlendMode::Additive;
    halo.raycastTarget = false;
    RectTransform& coreRt = UiRect(scene, dotRt.gameObject(), "IMG_Core", {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {14, 14});
    Fill(coreRt, SpriteShape::Circle, Color::Lerp(accent, Color::White(), 0.5f)).raycastTarget = false;

    RectTransform& textRt = UiRect(scene, rt.gameObject(), "TXT_Caption", {0, 0}, {0, 0.5f}, {}, {});
    textRt.StretchToParent();
    // Moves the text past the dot, whose halo spans 20 to 60 from the left edge.
    textRt.SetOffsetMin({76, 0});
    TextLabel& text = Label(textRt, caption, 30, TextMain);
    if (captionOut) *captionOut = &text;

    Transform* t = &rt.transform();
    Ref<Button> self = button.SelfRef<Button>();
    // The tween's start value comes from the getter, so it begins at the current scale and not at
    // a fixed one. It runs on unscaled time, so the feedback keeps its speed when the game's time
    // scale changes.
    auto squeeze = [t, self](float to) {
        if (Button* b = self.Get())
            b->engine().Service<TweenManager>()
                .FloatTo([t] { return t->localScale.x; }, [t](float s) { t->localScale = {s, s}; }, to, 0.09f)
                .SetEase(Ease::OutQuad)
                .SetUnscaled()
                .SetTarget(self);
    };
    button.onPointerDown.Add([squeeze](const UiPointerEventData&) { squeeze(0.96f); });
    button.onPointerUp.Add([squeeze](const UiPointerEventData&) { squeeze(1.0f); });
    Ref<Image> edge = outline.SelfRef<Image>();
    button.onPointerEnter.Add([edge, accent](const UiPointerEventData&) { if (Image* i = edge.Get()) i->color = accent.WithAlpha(0.95f); });
    // Returns to the alpha the outline was created with, so both values have to change together.
    button.onPointerExit.Add([edge, accent](const UiPointerEventData&) { if (Image* i = edge.Get()) i->color = accent.WithAlpha(0.45f); });
    return button;
}

void BuildControls(Scene& scene, GameObject& canvas, ShowcaseScene& show) {
    RectTransform& rt = UiRect(scene, canvas, "PNL_Controls", {0, 1}, {0, 1}, {72, -300}, {440, 540});
    Panel(rt, show);
    GameObject& p = rt.gameObject();
    Label(TopLeft(scene, p, "TXT_Header", {32, 26}, {376, 34}), "CONTROLS", 22, TextMuted);

    TextLabel* lights = nullptr;
    Ref<ShowcaseScene> self = show.SelfRef<ShowcaseScene>();
    // The handlers capture a Ref and not the component itself: if the showcase is gone, Get gives
    // null and the click does nothing. The column steps by 88, the button height of 72 plus a gap
    // of 16.
    PillButton(scene, p, "BTN_Lights", {32, 78}, "Lights out", Cyan, &lights).onClick.Add([self] {
        if (auto* s = self.Get()) { s->PlayButtonSound(); s->ToggleDark(); }
    });
    PillButton(scene, p, "BTN_Shake", {32, 166}, "Shake camera", Magenta, nullptr).onClick.Add([self] {
        if (auto* s = self.Get()) { s->PlayButtonSound(); s->ShakeCamera(); }
    });
    PillButton(scene, p, "BTN_Sound", {32, 254}, "Play a sound", Amber, nullptr).onClick.Add([self] {
        if (auto* s = self.Get()) s->PlayButtonSound();
    });
    // Safe to dereference, since PillButton fills in the pointer whenever it is given one. SetDark
    // rewrites this caption.
    show.lightsLabel = lights->SelfRef<TextLabel>();

    Label(TopLeft(scene, p, "TXT_Energy", {32, 356}, {376, 30}), "ENERGY", 22, TextMuted);
    RectTransform& track = TopLeft(scene, p, "IMG_EnergyTrack", {32, 394}, {376, 16});
    Fill(track, SpriteShape::RoundedRect, {1, 1, 1, 0.08f}, 8).raycastTarget = false;
    RectTransform& fillRt = UiRect(scene, track.gameObject(), "IMG_EnergyFill", {0, 0}, {0.5f, 0.5f}, {}, {});
    fillRt.StretchToParent();
    Image& fill = Fill(fillRt, SpriteShape::RoundedRect, Lime, 8);
    fill.fillMethod = ImageFillMethod::Horizontal;
    // A resting value; the looping tween in Start takes over from here.
    fill.fillAmount = 0.6f;
    fill.raycastTarget = false;
    show.energyFill = fill.SelfRef<Image>();

    RectTransform& statusRt = TopLeft(scene, p, "TXT_Status", {32, 438}, {376, 76});
    // Left empty because Start calls SetDark, which writes the text for the current state.
    TextLabel& status = Label(statusRt, "", 24, TextMain, TextAlign::Left, TextVerticalAlign::Top);
    status.wrap = true;
    status.lineSpacing = 1.1f;
    show.statusLabel = status.SelfRef<TextLabel>();
}

void BuildLevelList(Scene& scene, GameObject& canvas, ShowcaseScene& show) {
    static const char* const names[] = {"First Light", "Drift",   "Halo",    "Ember Run", "Tidal",  "Afterglow",
                                        "Nightfall",   "Prism",   "Static",  "Eclipse",   "Zenith", "Supernova"};
    // Has to match the number of names, since the loop indexes that array up to this count, and
    // the "12 stages" caption as well.
    constexpr int count = 12;
    constexpr float rowHeight = 70, gap = 10, viewHeight = 640, viewWidth = 390;
    RectTransform& rt = UiRect(scene, canvas, "PNL_Levels", {1, 1}, {1, 1}, {-72, -150}, {460, 780});
    Panel(rt, show);
    GameObject& p = rt.gameObject();
    Label(TopLeft(scene, p, "TXT_Header", {32, 26}, {300, 34}), "LEVELS", 22, TextMuted);
    Label(UiRect(scene, p, "TXT_Count", {1, 1}, {1, 1}, {-40, -26}, {200, 34}), "12 stages", 22, TextMuted,
          TextAlign::Right);

    RectTransform& view = TopLeft(scene, p, "SV_Levels", {28, 82}, {viewWidth, viewHeight});
    Fill(view, SpriteShape::Rect, Color::Clear());  // takes drags between the rows
    // Twelve rows with eleven gaps: 12 * 80 - 10 = 950 units, more than the 640 visible, so the
    // list scrolls.
    RectTransform& content = UiRect(scene, view.gameObject(), "Content", {0, 1}, {0.5f, 1}, {}, {0, count * (rowHeight + gap) - gap});
    // Spreads the anchors over the parent's full width; the zero width in the size then means no
    // difference from the parent.
    content.anchorMax = {1, 1};
    for (int i = 0; i < count; ++i) {
        // The last three stages are locked.
        const bool locked = i >= 9;
        // Sample ratings: index 3 and 7 get one star, index 2, 5 and 8 get two, the other unlocked
        // rows three. The test for one star comes first, so it would win where both match.
        const int stars = locked ? 0 : 3 - (i % 4 == 3 ? 2 : i % 3 == 2 ? 1 : 0);
        RectTransform& row = UiRect(scene, content.gameObject(), "Row" + std::to_string(i + 1), {0, 1}, {0.5f, 1},
                                    {0, -(rowHeight + gap) * i}, {0, rowHeight});
        row.anchorMax = {1, 1};
        Fill(row, SpriteShape::RoundedRect, locked ? Color{1, 1, 1, 0.035f} : Color{0.45f, 0.55f, 1.0f, 0.10f}, 18);
        char number[8];
        std::snprintf(number, sizeof number, "%02d", i + 1);
        Label(UiRect(scene, row.gameObject(), "TXT_Number", {0, 0.5f}, {0, 0.5f}, {22, 0}, {60, 40}), number, 26,
              locked ? TextMuted.WithAlpha(0.5f) : Cyan);
        Label(UiRect(scene, row.gameObject(), "TXT_Name", {0, 0.5f}, {0, 0.5f}, {80, 0}, {200, 40}), names[i], 28,
              locked ? TextMuted.WithAlpha(0.6f) : TextMain);
        if (locked) {
            RectTransform& lock = UiRect(scene, row.gameObject(), "IMG_Lock", {1, 0.5f}, {1, 0.5f}, {-22, 0}, {28, 28});
            Image& icon = Fill(lock, SpriteShape::Icon, TextMuted.WithAlpha(0.6f));
            icon.icon = SpriteIcon::Lock;
            icon.raycastTarget = false;
            // Locked rows show the padlock where the others show stars.
            continue;
        }
        for (int s = 0; s < 3; ++s) {
            RectTransform& star = UiRect(scene, row.gameObject(), "IMG_Star", {1, 0.5f}, {1, 0.5f},
                                         {-20.0f - 30.0f * (2 - s), 0}, {24, 24});
            Image& img = Fill(star, SpriteShape::Star, s < stars ? Amber : Color{1, 1, 1, 0.14f});
            img.params.sides = 5;
            img.params.innerRatio = 0.5f;
            img.raycastTarget = false;
        }
    }
    auto& scroll = view.gameObject().AddComponent<ScrollView>();
    scroll.content = content.SelfRef<RectTransform>();
    scroll.horizontal = false;
    show.list = scroll.SelfRef<ScrollView>();

    // Must equal the height given to the content above, or the thumb's size and travel would no
    // longer fit the list.
    const float contentHeight = count * (rowHeight + gap) - gap;
    // The thumb takes the same share of the track as the view does of the content: 640 * 640 / 950
    // is about 431.
    const float thumbHeight = viewHeight * viewHeight / contentHeight;
    RectTransform& bar = UiRect(scene, p, "IMG_ScrollTrack", {1, 1}, {1, 1}, {-18, -82}, {4, viewHeight});
    Fill(bar, SpriteShape::RoundedRect, {1, 1, 1, 0.08f}, 2).raycastTarget = false;
    RectTransform& thumb = UiRect(scene, bar.gameObject(), "IMG_Thumb", {0.5f, 1}, {0.5f, 1}, {}, {4, thumbHeight});
    Image& thumbImage = Fill(thumb, SpriteShape::RoundedRect, Cyan.WithAlpha(0.7f), 2);
    thumbImage.raycastTarget = false;
    show.listThumb = thumbImage.SelfRef<Image>();
    // What remains of the track, about 209 units, is the distance the thumb can travel; Update
    // scales it by the scroll position.
    show.listTrack = viewHeight - thumbHeight;
}

void BuildUi(Scene& scene, ShowcaseScene& show) {
    GameObject& root = scene.CreateObject("Canvas");
    root.AddComponent<RectTransform>();
    root.AddComponent<Canvas>();
    auto& group = root.AddComponent<CanvasGroup>();
    // The whole interface starts invisible and depends on the tween at the end of this function to
    // appear.
    group.alpha = 0;

    Label(UiRect(scene, root, "TXT_Title", {0, 1}, {0, 1}, {76, -40}, {640, 150}), "Lumen", 136, TextMain);
    Fill(UiRect(scene, root, "IMG_TitleRule", {0, 1}, {0, 1}, {84, -196}, {84, 6}), SpriteShape::RoundedRect, Cyan, 3)
        .raycastTarget = false;
    Label(UiRect(scene, root, "TXT_Subtitle", {0, 1}, {0, 1}, {84, -214}, {640, 40}), "ENGINE SHOWCASE", 26, TextMuted);

    Label(UiRect(scene, root, "TXT_CountdownCaption", {0.5f, 1}, {0.5f, 1}, {0, -18}, {400, 30}), "NEXT PULSE", 20,
          TextMuted, TextAlign::Center);
    // Placeholder text; ShowCountdown replaces it as soon as the countdown tween reports a value.
    TextLabel& countdown = Label(UiRect(scene, root, "TXT_Countdown", {0.5f, 1}, {0.5f, 1}, {0, -46}, {400, 64}), "0:08",
                                 52, TextMain, TextAlign::Center);
    show.countdownLabel = countdown.SelfRef<TextLabel>();

    Label(UiRect(scene, root, "TXT_Hints", {0.5f, 0}, {0.5f, 0}, {0, 34}, {1200, 34}),
          "Esc  quit      \xc2\xb7      L  lights      \xc2\xb7      drag the list to scroll", 24, TextMuted,
          TextAlign::Center);

    BuildControls(scene, root, show);
    BuildLevelList(scene, root, show);

    Ref<CanvasGroup> groupRef = group.SelfRef<CanvasGroup>();
    // Fades the interface in after a short delay. The callback checks its Ref first, so a canvas
    // destroyed during the fade is left alone.
    scene.engine()
        .Service<TweenManager>()
        .FloatTween(0, 1, 0.7f, [groupRef](float a) { if (auto* g = groupRef.Get()) g->alpha = a; })
        .SetEase(Ease::OutCubic)
        .SetDelay(0.1f)
        .SetTarget(groupRef);
}

}  // namespace

// ---- the scene ---------------------------------------------------------------------------

void BuildShowcaseScene(Scene& scene) {
    Materials mats;
    GameObject& director = scene.CreateObject("GO_Showcase");
    // Comes before the builders because each of them writes into it.
    auto& show = director.AddComponent<ShowcaseScene>();
    BuildCamera(scene, show);
    BuildBackdrop(scene, show, mats);
    BuildArena(scene, show, mats);
    BuildPillars(scene, show, mats);
    BuildBodies(scene, show, mats);
    BuildUi(scene, show);
}

// Runs separately from Start, which looks the service up itself if this left the pointer empty.
void ShowcaseScene::Inject(Container& container) { sound_ = container.Resolve<SoundManager>(); }

void ShowcaseScene::Start() {
    if (!sound_) sound_ = engine().FindService<SoundManager>();
    if (sound_) sound_->PlayMusic(GameConstants::SOUND_MAIN_ID, "music_menu", 1.5f, Ease::OutSine, 0.8f);
    // Reference point for the bodies' clock, so their paths begin at zero however long the engine
    // has been running.
    startTime_ = time().time;

    TweenManager& tweens = engine().Service<TweenManager>();
    Ref<ShowcaseScene> self = SelfRef<ShowcaseScene>();
    if (arc) {
        // Restarting rather than reversing is essential: SetArc recognises the end of a countdown
        // by the jump from near 360 back to near 0.
        tweens.FloatTween(0, 360, CountdownSeconds, [self](float v) { if (auto* s = self.Get()) s->SetArc(v); })
            .SetLoops(-1, LoopType::Restart)
            .SetTarget(self);
    }
    if (Image* fill = energyFill.Get()) {
        Ref<Image> ref = fill->SelfRef<Image>();
        tweens.FloatTween(0.18f, 0.96f, 2.6f, [ref](float v) { if (Image* i = ref.Get()) i->fillAmount = v; })
            .SetEase(Ease::InOutSine)
            .SetLoops(-1, LoopType::Yoyo)
            .SetTarget(ref);
    }
    SetDark(IsDark());  // captions match the starting state
    // The bodies were created at the origin, so this puts them on their paths before the first
    // Update. The comet, for example, starts near (2.49, 0.74).
    MoveBodies(0);
}

void ShowcaseScene::Update() {
    Input& input = engine().input();
    if (input.KeyPressed("Escape")) input.RequestQuit();
    if (input.KeyPressed("L")) ToggleDark();

    MoveBodies(static_cast<float>(time().time - startTime_));
    KeepBlurSource();

    if (ScrollView* s = list.Get(); s && listThumb) {
        auto* thumb = listThumb->GetComponent<RectTransform>();
        // A normalized position of 1 is the top of the list and leaves the thumb at 0; a position
        // of 0 moves it down by the full travel. The clamp keeps it on the track when the list is
        // pulled past its ends.
        if (thumb) thumb->anchoredPosition.y = -(1 - Clamp01(s->verticalNormalizedPosition())) * listTrack;
    }
}

// Body positions are computed from the total time t, so a slow frame causes no drift and calling
// this twice with the same t gives the same place. Pillars differ: they add up deltaTime on each
// call, so they would turn twice.
void ShowcaseScene::MoveBodies(float t) {
    for (const Path& p : paths) {
        GameObject* go = p.body.Get();
        if (!go) continue;
        const Vec2 local{p.radius.x * std::cos(p.speed.x * t + p.phase), p.radius.y * std::sin(p.speed.y * t + p.phase)};
        // The tilt turns the ellipse around its own middle first, and the path's centre is added
        // afterwards.
        go->transform().localPosition = p.center + local.Rotated(p.tilt);
        go->transform().localRotation = p.spin * t;
    }
    const float dt = time().deltaTime;
    for (auto& [ref, degreesPerSecond] : spinners)
        if (GameObject* go = ref.Get()) go->transform().localRotation += degreesPerSecond * dt;
    for (size_t i = 0; i < drifters.size(); ++i)
        if (GameObject* go = drifters[i].Get()) {
            // Offsets each field's wave so they do not swell in step. The scale stays between 0.94
            // and 1.06 and repeats after about 12.6 seconds.
            const float k = static_cast<float>(i) * 1.7f;
            go->transform().localScale = Vec2{1, 1} * (1 + 0.06f * std::sin(0.5f * t + k));
        }
}

// Receives the hidden part of the ring in degrees, from 0 to 360, on each step of the countdown
// tween.
void ShowcaseScene::SetArc(float hidden) {
    // The glow and the line are two sprites on the arc's object: cut them together.
    if (SpriteRenderer* a = arc.Get())
        for (SpriteRenderer* sr : a->gameObject().GetComponents<SpriteRenderer>()) sr->material().SetFloat("_Arc1", hidden);
    // Compares with the previous angle, so it must run before that is overwritten. Going from 358
    // to 3 gives 4 < 358 and pulses; a normal step forward does not, and the margin of one degree
    // ignores tiny backward steps.
    if (hidden + 1.0f < arcHidden_) Pulse();  // the tween wrapped: a countdown ran out
    arcHidden_ = hidden;
    // Reads the angle stored just above, so it has to come last.
    ShowCountdown();
}

void ShowcaseScene::ShowCountdown() {
    // The bright end of the arc sits at the top plus the hidden angle: with 90 degrees hidden, the
    // head is at 180.
    if (GameObject* head = arcHead.Get()) head->transform().localPosition = Vec2::FromAngle(90 + arcHidden_) * arcRadius;
    if (TextLabel* label = countdownLabel.Get()) {
        // Rounds up, so 5.2 seconds show as 6 and zero appears only at the very end. The small
        // subtraction keeps float noise from adding a second: 5.0005 becomes 4.9995 and shows 5,
        // not 6.
        const int left = static_cast<int>(std::ceil(CountdownLeft() - 1e-3f));
        char text[16];
        // The minutes are a fixed zero, so the text reads as a clock only for countdowns shorter
        // than a minute. The lower bound keeps a negative number out of it.
        std::snprintf(text, sizeof text, "0:%02d", std::max(left, 0));
        label->SetText(text);
        label->color = left <= 2 ? Color::Lerp(Magenta, Color::White(), 0.35f) : TextMain;
    }
}

// Marks the end of a countdown with a burst, a kick of the rim, a light shake and a bloom flare.
// Each effect is skipped on its own if its object is missing.
void ShowcaseScene::Pulse() {
    finished_++;
    if (ParticleSystem* ps = rimBurst.Get()) ps->Emit(140);
    if (SpriteRenderer* ring = rimRing.Get()) {
        Transform* t = &ring->transform();
        Ref<SpriteRenderer> ref = ring->SelfRef<SpriteRenderer>();
        // The rim jumps to 1.06 and springs back; the OutBack ease dips slightly below full size
        // before it settles at 1.
        engine().Service<TweenManager>()
            .FloatTween(1.06f, 1.0f, 0.5f, [t](float s) { t->localScale = {s, s}; })
            .SetEase(Ease::OutBack)
            .SetTarget(ref);
    }
    if (CameraController* c = cameraController.Get()) c->Shake(ShakePreset{"Pulse", 0.25f, {0.08f, 0.08f}, 0, 30, true});
    if (PostProcessing* pp = post.Get()) {
        Ref<PostProcessing> ref = post;
        engine().Service<TweenManager>()
            .FloatTween(PulseBloom, 0, 0.9f, [ref](float v) { if (PostProcessing* p = ref.Get()) p->bloomAmount = v; })
            .SetEase(Ease::OutCubic)
            .SetTarget(ref);
        // Sets the peak at once, so the flare does not depend on when the tween makes its first
        // step.
        pp->bloomAmount = PulseBloom;
    }
}

// Turns the hidden angle back into seconds: 90 of 360 degrees leaves three quarters of the
// countdown. The clamp keeps the result between zero and the full length.
float ShowcaseScene::CountdownLeft() const { return CountdownSeconds * (1 - Clamp01(arcHidden_ / 360.0f)); }

// Called on every Update, so panels follow when the renderer's blur texture changes. Without a
// renderer they are given an empty texture id.
void ShowcaseScene::KeepBlurSource() {
    const Renderer* renderer = engine().FindService<Renderer>();
    const TextureId source = renderer ? renderer->BlurSource() : TextureId{};
    for (auto& ref : panels)
        if (TranslucentPanel* p = ref.Get(); p && !(p->blurSource() == source)) p->SetBlurSource(source);
}

// The lighting component is the single record of this state, so no separate flag can disagree with
// it. If it is missing, the scene counts as bright.
bool ShowcaseScene::IsDark() const {
    const Light2DRenderer* l = lighting.Get();
    return l && l->enabled();
}

void ShowcaseScene::SetDark(bool dark) {
    if (Light2DRenderer* l = lighting.Get()) l->SetEnabled(dark);
    // The caption names what the next press will do, not the current state: in the dark it offers
    // "Lights on".
    if (TextLabel* label = lightsLabel.Get()) label->SetText(dark ? "Lights on" : "Lights out");
    if (TextLabel* label = statusLabel.Get())
        label->SetText(dark ? "Dark level. The comet carries the light; the pillars cast shadows."
                            : "Bright arena. Switch the lights out for the dark level.");
}

void ShowcaseScene::ShakeCamera() {
    if (CameraController* c = cameraController.Get()) c->Shake("Shake");
}

void ShowcaseScene::PlayButtonSound() {
    // Without a sound service the buttons still work, just silently.
    if (sound_) sound_->PlaySound("button", AudioTrack::Ui);
}

void ShowcaseScene::OnDestroy() {
    // Uses the same id as the music started in Start, so the track does not play on after the
    // scene is gone.
    if (sound_) sound_->Stop(GameConstants::SOUND_MAIN_ID, 0.3f);
}

}  // namespace lumen
