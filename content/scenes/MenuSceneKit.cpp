/*
 * Supplies the parts the menu scenes have in common: camera and night-sky backdrop, a canvas that
 * fades in, a dialog canvas and two leave sequences. A scene calls BuildCanvas first and hands the
 * result to BuildLeaveSequences, which animates the CanvasGroup that BuildCanvas put on it. The
 * dialogs live on a canvas of their own, so fading or locking the menu does not touch them. Within
 * the "Background" layer the sorting orders decide what covers what, so a new piece needs an order
 * that fits between its neighbours.
 */
#include "content/scenes/MenuSceneKit.h"

#include <string>

#include "content/prefabs/ArcadeUiKit.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/feedback/ParticlesStep.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PostProcessing.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/timing/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/theme/GroupInteractableStep.h"
#include "game/theme/MainColorChanger.h"
#include "game/ui/menus/DialogManager.h"

namespace lumen {
namespace {

constexpr Color Night{0.020f, 0.024f, 0.058f};
constexpr Color Violet{0.52f, 0.42f, 1.0f};

// Every glow uses the one additive material passed in, so overlapping fields brighten each other,
// and a change to that material shows on all of them.
void Glow(Scene& scene, const std::shared_ptr<Material>& additive, const char* name, Vec2 at, float size, Color color) {
    GameObject& go = scene.CreateObject(name);
    go.transform().localPosition = at;
    auto& sr = go.AddComponent<SpriteRenderer>();
    sr.shape = SpriteShape::Glow;
    sr.size = {size, size};
    sr.color = color;
    sr.SetSortingLayer("Background");
    sr.sharedMaterial = additive;
}

// The game's arena, resting behind the menu: the palette of the run colours it.
void BuildArenaDecoration(Scene& scene, const std::shared_ptr<Material>& additive) {
    // The disc, its rim, the sparks and the waves all take their size from this diameter. Orders
    // run upwards from the waves (2) through disc (3) and rim (4) to the sparks (5), so the disc
    // hides whatever passes behind it.
    constexpr float Diameter = 7.6f;
    GameObject& mask = scene.CreateObject("SP_Mask");
    auto& disc = mask.AddComponent<SpriteRenderer>();
    disc.shape = SpriteShape::Circle;
    disc.size = {Diameter, Diameter};
    disc.color = Night;
    disc.SetSortingLayer("Background");
    disc.sortingOrder = 3;
    GameObject& outline = scene.CreateObject("SP_Outline");
    auto& rim = outline.AddComponent<SpriteRenderer>();
    rim.shape = SpriteShape::Ring;
    // A tenth wider than the disc, so the rim reaches 0.05 past its edge all round.
    rim.size = {Diameter + 0.1f, Diameter + 0.1f};
    rim.params.thickness = 0.05f;
    rim.color = Violet.WithAlpha(0.6f);
    rim.SetSortingLayer("Background");
    rim.sortingOrder = 4;

    GameObject& aliveGo = scene.CreateObject("PS_Arena_Alive");
    auto& alive = aliveGo.AddComponent<ParticleSystem>();
    alive.main.startLifetime = ParticleFloat::Range(3, 5);
    alive.main.startSpeed = ParticleFloat::Range(0.05f, 0.2f);
    alive.main.startSize = ParticleFloat::Range(0.03f, 0.07f);
    alive.main.maxParticles = 60;
    alive.emission.rateOverTime = 8;
    alive.shape.shapeType = ParticleShapeType::Circle;
    // Sparks are born within 7.6 * 0.45 = 3.42 of the centre, a little inside the disc's radius of
    // 3.8.
    alive.shape.radius = Diameter * 0.45f;
    alive.colorOverLifetime.enabled = true;
    // Gradient keys are written value first, then time: alpha climbs to 0.8 at 30% of the lifetime
    // and is back at 0 by the end, so sparks neither pop in nor vanish abruptly.
    alive.colorOverLifetime.color = Gradient({{Color::White(), 0}}, {{0, 0}, {0.8f, 0.3f}, {0, 1}});
    alive.renderer.sharedMaterial = additive;
    alive.renderer.SetSortingLayer("Background");
    alive.renderer.sortingOrder = 5;

    // Slow soft rings swelling out behind the disc; the sequence starts them once coloured.
    GameObject& background = scene.CreateObject("PS_Background_Effect");
    GameObject& wavesGo = scene.CreateObject("PS_Waves", &background);
    auto& waves = wavesGo.AddComponent<ParticleSystem>();
    waves.main.playOnAwake = false;
    waves.main.startLifetime = 9.0f;
    waves.main.startSpeed = 0.0f;
    waves.main.startSize = Diameter;
    waves.main.maxParticles = 6;
    // One ring every 2.5 seconds with a life of 9 keeps three or four alive, below the cap of 6.
    waves.emission.rateOverTime = 0.4f;
    waves.shape.radius = 0.01f;
    waves.sizeOverLifetime.enabled = true;
    // Curve keys are time first, then value, the reverse of the gradients. A ring starts at the
    // disc's own size of 7.6, hidden behind it, and swells to 7.6 * 2.6 = 19.76.
    waves.sizeOverLifetime.size = AnimationCurve::FromKeys({{0, 1}, {1, 2.6f}});
    waves.colorOverLifetime.enabled = true;
    waves.colorOverLifetime.color = Gradient({{Color::White(), 0}}, {{0, 0}, {0.7f, 0.2f}, {0, 1}});
    waves.renderer.sprite.shape = SpriteShape::Ring;
    waves.renderer.sprite.params.thickness = 0.02f;
    waves.renderer.SetSortingLayer("Background");
    waves.renderer.sortingOrder = 2;
    // With playOnAwake off the waves have no other start: until this sequence is played, no ring
    // appears.
    auto& start = background.AddComponent<FeedbackSequence>();
    start.AddStep<ParticlesStep>().target = waves.SelfRef<ParticleSystem>();
}

}  // namespace

void MenuSceneKit::BuildBackdrop(Scene& scene) {
    GameObject& cam = scene.CreateObject("Main Camera");
    auto& camera = cam.AddComponent<Camera>();
    camera.backgroundColor = Night;
    camera.fitRadius = 5;
    camera.fitMargin = 0.5f;
    cam.AddComponent<MainColorChanger>();
    auto& post = cam.AddComponent<PostProcessing>();  // the frosted panels' blurred world
    // Bloom is turned off on purpose while the component stays, because the panels still need its
    // blur.
    post.bloomAmount = 0;
    post.blurSourceRadius = 0.028f;

    auto additive = Material::Additive("MenuGlow");
    Glow(scene, additive, "BG_Field0", {-7.4f, 2.6f}, 11, Violet.WithAlpha(0.28f));
    Glow(scene, additive, "BG_Field1", {7.8f, -2.2f}, 11, ArcadeUiKit::Cyan.WithAlpha(0.16f));
    Glow(scene, additive, "BG_Field2", {6.0f, 4.4f}, 7, ArcadeUiKit::Magenta.WithAlpha(0.16f));
    Glow(scene, additive, "BG_Field3", {-5.8f, -4.6f}, 7, ArcadeUiKit::Cyan.WithAlpha(0.12f));
    for (float d : {9.0f, 12.4f, 16.0f}) {
        GameObject& go = scene.CreateObject("BG_Ring");
        auto& ring = go.AddComponent<SpriteRenderer>();
        ring.shape = SpriteShape::Ring;
        ring.size = {d, d};
        // Wider rings are fainter: alpha is 0.09 at diameter 9, about 0.065 at 12.4 and about 0.05
        // at 16.
        ring.color = Violet.WithAlpha(0.09f * 9.0f / d);
        ring.params.thickness = 0.025f;
        ring.SetSortingLayer("Background");
        ring.sortingOrder = 1;
    }

    BuildArenaDecoration(scene, additive);

    GameObject& motes = scene.CreateObject("PS_Motes");
    auto& ps = motes.AddComponent<ParticleSystem>();
    ps.main.startLifetime = ParticleFloat::Range(7, 12);
    ps.main.startSpeed = ParticleFloat::Range(0.05f, 0.25f);
    ps.main.startSize = ParticleFloat::Range(0.03f, 0.09f);
    ps.main.startColor = ParticleColor::TwoColors(ArcadeUiKit::Cyan.WithAlpha(0.5f), Violet.WithAlpha(0.7f));
    ps.main.maxParticles = 200;
    ps.emission.rateOverTime = 14;
    // The burst fills the sky at once instead of over several seconds. After 7 seconds, before the
    // first motes die, there are about 90 + 7 * 14 = 188, just under the cap of 200; raise the cap
    // along with either number.
    ps.emission.bursts = {{0, 90, 1, 0.01f, 1}};
    ps.shape.shapeType = ParticleShapeType::Circle;
    ps.shape.radius = 10.5f;
    ps.colorOverLifetime.enabled = true;
    ps.colorOverLifetime.color = Gradient({{Color::White(), 0}}, {{0, 0}, {1, 0.2f}, {1, 0.75f}, {0, 1}});
    ps.renderer.sharedMaterial = additive;
    ps.renderer.SetSortingLayer("Background");
    ps.renderer.sortingOrder = 2;
}

GameObject& MenuSceneKit::BuildCanvas(Scene& scene) {
    GameObject& root = scene.CreateObject("Canvas");
    root.AddComponent<RectTransform>();
    root.AddComponent<Canvas>();
    auto& group = root.AddComponent<CanvasGroup>();
    // Set before the tween starts, so the menu cannot flash up at full strength first.
    group.alpha = 0;
    // The tween belongs to an engine service and can outlast the scene. It therefore holds a Ref
    // and checks it at each step, where a plain pointer could dangle if the scene closes within
    // the half second.
    Ref<CanvasGroup> ref = group.SelfRef<CanvasGroup>();
    scene.engine()
        .Service<TweenManager>()
        .FloatTween(0, 1, 0.5f,
                    [ref](float a) {
                        if (CanvasGroup* g = ref.Get()) g->alpha = a;
                    })
        .SetEase(Ease::OutCubic)
        .SetUnscaled()
        .SetTarget(ref);
    return root;
}

GameObject& MenuSceneKit::BuildDialogs(Scene& scene) {
    GameObject& dialogs = scene.CreateObject("Canvas_Dialogs");
    dialogs.AddComponent<RectTransform>();
    auto& canvas = dialogs.AddComponent<Canvas>();
    // Above the menu canvas, yet below the scene transition's cover at 100, so a transition hides
    // open dialogs too.
    canvas.sortingOrder = 60;
    dialogs.AddComponent<DialogManager>().targetCanvas = canvas.SelfRef<Canvas>();
    return dialogs;
}

void MenuSceneKit::BuildLeaveSequences(Scene& scene, GameObject& canvas) {
    auto* group = canvas.GetComponent<CanvasGroup>();
    // Without a CanvasGroup neither sequence is created, so the canvas has to come from
    // BuildCanvas or carry a group of its own.
    if (!group) return;
    // A screen on its way out takes no more taps: a second button must not start a second leave.
    const auto lock = [group](FeedbackSequence& seq) {
        auto& step = seq.AddStep<GroupInteractableStep>();
        step.TargetGroup = group->SelfRef<CanvasGroup>();
        step.Interactable = false;
    };
    GameObject& hideGo = scene.CreateObject("FB_Hide");
    auto& hide = hideGo.AddComponent<FeedbackSequence>();
    // The lock is the first step in both sequences, ahead of the fade, so input goes off as the
    // leave begins.
    lock(hide);
    ArcadeUiKit::AddFade(hide, *group, 1, 0, 0.35f, 0, Ease::InCubic);
    GameObject& playGo = scene.CreateObject("FB_Play");
    auto& play = playGo.AddComponent<FeedbackSequence>();
    lock(play);
    ArcadeUiKit::AddFade(play, *group, 1, 0, 0.38f, 0, Ease::InCubic);
    // Same length and easing as the fade beside it, so the zoom ends just as the menu disappears.
    ArcadeUiKit::AddScale(play, canvas, 1.0f, 1.08f, 0.38f, 0, Ease::InCubic);
}

}  // namespace lumen
