/*
 * Builds the templates for what a level asks of the player and the HUD parts that report on it,
 * then places them in a level scene. Each builder receives an empty root, adds components and
 * children, and wires the game components to feedback sequences through callbacks, so the
 * components decide when something happens and the sequences decide how it looks and sounds. The
 * templates are stored in the resources by path and fetched by the same path when a level is
 * assembled, so registration has to come before level building. The callbacks hold plain
 * references and pointers to objects under the same root, which ties their validity to that
 * hierarchy.
 */
#include "content/prefabs/ObjectivePrefabs.h"

#include <memory>
#include <string>

#include "content/prefabs/ArcadeUiKit.h"
#include "content/prefabs/InGameUiPrefabs.h"
#include "content/prefabs/PowerupPrefabs.h"
#include "engine/audio/SoundManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/feedback/CallbackStep.h"
#include "engine/feedback/CountToStep.h"
#include "engine/feedback/DestroyStep.h"
#include "engine/feedback/FeedbackSequence.h"
#include "engine/feedback/FloatPropertyStep.h"
#include "engine/feedback/PlayOnStart.h"
#include "engine/feedback/ScaleStep.h"
#include "engine/feedback/SpriteColorStep.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/TranslucentPanel.h"
#include "game/core/HapticHelper.h"
#include "game/core/PowerupModel.h"
#include "game/objectives/PoweupShield.h"
#include "game/objectives/PowerupCountdownColumn.h"
#include "game/objectives/PowerupCountdownRing.h"
#include "game/objectives/PowerupSpawner.h"
#include "game/objectives/SafeZone.h"
#include "game/objectives/SafeZoneProgress.h"
#include "game/objectives/SafeZoneSpawner.h"
#include "game/objectives/TokenProgress.h"
#include "game/player/HandGuideUI.h"
#include "game/player/TutorialMoveZone.h"

namespace lumen {
namespace {

using K = ArcadeUiKit;

// These keys are used twice, once to register a template and once to look it up. A lookup under an
// unregistered path gives null, so a changed path must reach both places.
constexpr const char* SafeZonePath = "Objectives/GO_SafeZone";
constexpr const char* TutorialZonePath = "Objectives/GO_Tutorial_Zone";
constexpr const char* HandGuidePath = "UI/GO_HandGuide";
constexpr const char* PowerupTimersPath = "UI/GO_PowerupTimers";
constexpr Color ZoneCyan{0.3f, 0.9f, 1.0f, 1.0f};
constexpr Color Frost{0.1f, 0.15f, 0.3f, 0.34f};
// World radius of the safe zone, shared by the trigger and the artwork. Sprites take a full width,
// hence the factors of two: the disc and rim are 2.0 wide and the glow 2.8, so it spills past the
// edge.
constexpr float ZoneRadius = 1.0f;

GameObject& Child(GameObject& parent, const char* name) { return parent.scene().CreateObject(name, &parent); }

// Adds a square sprite on the "Safe Zone" sorting layer, where `order` stacks the parts of one
// zone. The returned reference lets callers set shape parameters or hand the renderer to a
// component.
SpriteRenderer& Sprite(GameObject& go, SpriteShape shape, float size, Color color, int order) {
    auto& sr = go.AddComponent<SpriteRenderer>();
    sr.shape = shape;
    sr.size = {size, size};
    sr.color = color;
    sr.SetSortingLayer("Safe Zone");
    sr.sortingOrder = order;
    return sr;
}

// Plays nothing when no sound manager is registered, so the sequences also work in a setup without
// audio.
void PlaySfx(Engine& engine, const char* clip, float volume) {
    if (auto* sound = engine.FindService<SoundManager>()) sound->PlaySound(clip, AudioTrack::Sfx, volume);
}

// Adds one uniform scale step. Steps of a sequence overlap, and `delay` is counted from the start
// of the sequence, so back-to-back pops need growing delays.
void Pop(FeedbackSequence& seq, GameObject& target, float from, float to, float seconds, Ease ease, float delay = 0) {
    auto& s = seq.AddStep<ScaleStep>();
    s.target = target.ref();
    s.from = {from, from};
    s.to = {to, to};
    s.curve = AnimationCurve::FromEase(ease);
    s.duration = seconds;
    s.initialDelay = delay;
}

// ---- the safe zone --------------------------------------------------------------------------

void BuildSafeZone(GameObject& root) {
    // A trigger, so the player passes through the zone rather than colliding with it.
    auto& collider = root.AddComponent<CircleCollider2D>();
    collider.isTrigger = true;
    collider.radius = ZoneRadius;
    auto& zone = root.AddComponent<SafeZone>();
    zone.darkModeMaskColor = ZoneCyan.WithAlpha(0.1f);
    zone.darkModeOutlineColor = ZoneCyan;
    zone.darkModeCoolDownColor = Color::White().WithAlpha(0.85f);

    // The artwork hangs under its own child so that the pops scale the picture alone, while the
    // collider on the root keeps its radius.
    GameObject& body = Child(root, "GO_Body");
    auto glow = Material::Additive("SafeZoneGlow");
    Sprite(Child(body, "SP_Glow"), SpriteShape::Glow, ZoneRadius * 2.8f, ZoneCyan.WithAlpha(0.22f), 0).sharedMaterial =
        glow;
    zone.spMask = &Sprite(Child(body, "SP_Mask"), SpriteShape::Circle, ZoneRadius * 2, {0.18f, 0.62f, 0.95f, 0.2f}, 1);
    SpriteRenderer& outline =
        Sprite(Child(body, "SP_Outline"), SpriteShape::Ring, ZoneRadius * 2, {0.1f, 0.55f, 0.95f, 1}, 2);
    outline.params.thickness = 0.05f;
    zone.spOutline = &outline;
    // The countdown arc is 2.22 wide against the rim's 2.0, so it runs 0.11 outside the rim on
    // each side and stays readable next to it.
    SpriteRenderer& cooldown =
        Sprite(Child(body, "SP_Cooldown"), SpriteShape::ArcRing, ZoneRadius * 2 + 0.22f, {0.1f, 0.55f, 0.95f, 0.8f}, 3);
    cooldown.params.thickness = 0.06f;
    zone.spCooldown = &cooldown;

    // The sequence lives on a child of the zone, so the reference captured by the callback lasts
    // as long as the zone's hierarchy does.
    FeedbackSequence& show = Child(root, "FB_ShowUp").AddComponent<FeedbackSequence>();
    Pop(show, body, 0, 1, 0.45f, Ease::OutBack);
    Engine* engine = &root.engine();
    show.AddStep<CallbackStep>([engine] { PlaySfx(*engine, "countdown_tick", 0.5f); });
    zone.OnShowUp.push_back([&show] { show.Play(); });

    // The last three seconds: the rim throbs.
    FeedbackSequence& almost = Child(root, "FB_AlmostDone").AddComponent<FeedbackSequence>();
    // Six swells start every 0.5 s and the six shrinks below start 0.25 s after them. The first
    // beat grows from 0 to 0.25 s and shrinks until 0.5 s; the last shrink starts at 2.75 s and
    // ends at 3.0 s. Scale is back at 1 after each beat, so the dissolve can begin from 1 without
    // a jump.
    for (int i = 0; i < 6; ++i) Pop(almost, body, 1, 1.06f, 0.25f, Ease::InOutSine, 0.5f * static_cast<float>(i));
    for (int i = 0; i < 6; ++i)
        Pop(almost, body, 1.06f, 1, 0.25f, Ease::InOutSine, 0.5f * static_cast<float>(i) + 0.25f);
    zone.OnAlmostDone.push_back([&almost] { almost.Play(); });

    GameObject& dissolveGo = Child(root, "FB_Dissolve");
    auto& dissolve = dissolveGo.AddComponent<FeedbackSequence>();
    // Letting go of the player first: switching the trigger off sends the leave at once.
    dissolve.onPlay = [&collider] { collider.SetEnabled(false); };
    // Neither this step nor the rim's sets a gradient, so both fades follow the default one of
    // SpriteColorStep.
    auto& mask = dissolve.AddStep<SpriteColorStep>();
    mask.label = "Fade Mask";
    mask.target = zone.spMask->SelfRef<SpriteRenderer>();
    mask.duration = 0.4f;
    auto& rim = dissolve.AddStep<SpriteColorStep>();
    rim.label = "Fade Outline";
    rim.target = outline.SelfRef<SpriteRenderer>();
    rim.duration = 0.4f;
    // Starts from 0.8 because the arc is built with that alpha; another start value would make it
    // flash when the dissolve begins.
    auto& arc = dissolve.AddStep<FloatPropertyStep>();
    arc.setter = [&cooldown](float a) { cooldown.color.a = a; };
    arc.remapZero = 0.8f;
    arc.remapOne = 0;
    arc.duration = 0.3f;
    Pop(dissolve, body, 1, 1.2f, 0.4f, Ease::OutQuad);
    // Must come after the longest fade, which takes 0.4 s. It destroys the root and with it this
    // very sequence, so a step delayed beyond 0.45 s would not get to run.
    dissolve.AddStep<DestroyStep>(root.ref()).initialDelay = 0.45f;
    zone.OnDissolve.push_back([&dissolve] { dissolve.Play(); });
}

// ---- HUD: energy bar and token counter --------------------------------------------------------

GameObject& QuestPill(GameObject& root, Vec2 size) {
    // Bottom centre: the top of the screen holds the clock and the spawners at the rim's top.
    K::Rect(root, {0.5f, 0}, {0, 60}, size);
    // The pill starts invisible and is faded in by the sequence from ShowSequence. It sits over
    // the play area, so neither the group nor the panel may catch touches meant for steering.
    auto& group = root.AddComponent<CanvasGroup>();
    group.alpha = 0;
    group.blocksRaycasts = false;
    auto& pill = root.AddComponent<TranslucentPanel>();
    pill.shape = SpriteShape::RoundedRect;
    // Half the height gives fully round ends: 35 for a pill 70 high.
    pill.params.cornerRadius = size.y / 2;
    pill.color = {0.1f, 0.15f, 0.3f, 0.45f};
    pill.raycastTarget = false;
    return root;
}

// Fades and scales the pill in together over 0.35 s. The root must already have a CanvasGroup,
// since the result is dereferenced unchecked; call QuestPill first.
FeedbackSequence& ShowSequence(GameObject& root) {
    FeedbackSequence& seq = K::Sequence(root, "FB_Show", TimeBase::Real);
    K::AddFade(seq, *root.GetComponent<CanvasGroup>(), 0, 1, 0.35f);
    K::AddScale(seq, root, 0.8f, 1, 0.35f);
    return seq;
}

// Builds the energy bar: an icon on the left, the bar with its moving marker, and a percentage on
// the right. SafeZoneProgress gets pointers to the parts it drives and a light and a dark colour
// for each.
void BuildFillUpProgress(GameObject& root) {
    QuestPill(root, {540, 70});
    auto& widget = root.AddComponent<SafeZoneProgress>();
    widget.background = root.GetComponent<TranslucentPanel>();
    widget.backgroundColor = {0.1f, 0.15f, 0.3f, 0.45f};
    widget.darkModeBackgroundColor = Frost;
    widget.progressColor = {0.35f, 0.8f, 1.0f, 1};
    widget.darkModeProgressColor = ZoneCyan;
    widget.progressTextColor = K::Text;
    widget.darkModeProgressTextColor = K::Text;
    widget.indicatorColor = Color::White();
    widget.darkModeIndicatorColor = Color::White();

    GameObject& bar = K::Child(root, "GO_Bar");
    // The offset is the left margin plus half the width, 80 + 170, so the bar spans 80 to 420. The
    // percentage label is centred at 540 - 64 = 476 and 110 wide, so it begins at 421, just clear
    // of the bar.
    K::Rect(bar, {0, 0.5f}, {80 + 170, 0}, {340, 16});
    auto& track = bar.AddComponent<Image>();
    track.shape = SpriteShape::RoundedRect;
    track.params.cornerRadius = 9;
    track.color = {1, 1, 1, 0.25f};
    GameObject& fill = K::Child(bar, "IMG_Progress");
    K::Fill(fill);
    auto& progress = fill.AddComponent<Image>();
    progress.shape = SpriteShape::RoundedRect;
    progress.params.cornerRadius = 9;
    progress.fillMethod = ImageFillMethod::Horizontal;
    progress.fillAmount = 0;
    widget.progress = &progress;
    GameObject& dot = K::Child(bar, "IMG_Indicator");
    K::Rect(dot, {0.5f, 0.5f}, {0, 0}, {30, 30});
    auto& indicator = dot.AddComponent<Image>();
    indicator.shape = SpriteShape::Circle;
    widget.indicator = &indicator;
    // A child of the dot, so it travels along when the dot is moved.
    GameObject& tri = K::Child(dot, "IMG_Triangle");
    K::Rect(tri, {0.5f, 1}, {0, 12}, {18, 14});
    auto& triangle = tri.AddComponent<Image>();
    triangle.shape = SpriteShape::Polygon;
    triangle.params.sides = 3;
    widget.triangleIndicator = &triangle;

    GameObject& iconGo = K::Child(root, "IMG_Zone");
    K::Rect(iconGo, {0, 0.5f}, {36, 0}, {40, 40});
    auto& icon = iconGo.AddComponent<Image>();
    icon.shape = SpriteShape::Ring;
    icon.params.thickness = 6;
    icon.color = ZoneCyan;
    widget.progressText =
        &K::Label(root, "TXT_Progress", {1, 0.5f}, {-64, 0}, {110, 60}, 40, K::Text, TextAlign::Center, "0%");

    FeedbackSequence& show = ShowSequence(root);
    widget.OnShow.push_back([&show] { show.Play(); });
    FeedbackSequence& stay = K::Sequence(root, "FB_Stay", TimeBase::Real);
    // Jumps to 1.08 and settles back to 1, which reads as a short pulse on each stay event.
    K::AddScale(stay, root, 1.08f, 1, 0.3f, 0, Ease::OutCubic);
    Engine* engine = &root.engine();
    widget.OnStay.push_back([&stay, engine] {
        stay.Play();
        PlaySfx(*engine, "countdown_tick", 0.7f);
        HapticHelper::PlayPreset(HapticPreset::Selection);
    });
    // Leaving the zone dims the icon to half, and the second OnStay callback below restores it.
    // The two belong together: without the restore the icon would remain dim after the first
    // leave.
    widget.OnLeave.push_back([&icon] { icon.color.a = 0.5f; });
    widget.OnStay.push_back([&icon] { icon.color.a = 1; });
    widget.OnComplete.push_back([engine] {
        PlaySfx(*engine, "unlock", 0.9f);
        HapticHelper::PlayPreset(HapticPreset::Success);
    });
}

// Builds the token counter from two labels, so the collected count can animate without touching
// the total.
void BuildTokenProgress(GameObject& root) {
    QuestPill(root, {300, 70});
    auto& widget = root.AddComponent<TokenProgress>();
    widget.progressTextColor = K::Text;
    widget.darkModeProgressTextColor = K::Text;
    GameObject& iconGo = K::Child(root, "IMG_Token");
    K::Rect(iconGo, {0, 0.5f}, {44, 0}, {52, 52});
    auto& icon = iconGo.AddComponent<Image>();
    icon.shape = SpriteShape::Icon;
    icon.icon = SpriteIcon::Token;
    icon.color = K::Gold;
    // Right-aligned, with its right edge at 10 + 45 = 55. The total is left-aligned from 100 - 45
    // = 55, so the two meet there and read as one text, "0/0" at first, however many digits the
    // count has.
    widget.progressText =
        &K::Label(root, "TXT_Progress", {0.5f, 0.5f}, {10, 0}, {90, 60}, 44, K::Text, TextAlign::Right, "0");
    widget.totalText =
        &K::Label(root, "TXT_Total", {0.5f, 0.5f}, {100, 0}, {90, 60}, 44, K::Text, TextAlign::Left, "/0");

    FeedbackSequence& show = ShowSequence(root);
    widget.OnShow.push_back([&show] { show.Play(); });
    FeedbackSequence& taken = K::Sequence(root, "FB_Taken", TimeBase::Real);
    // Rolls the number by writing each text into the label. No start or end value is set here; the
    // widget receives the whole sequence through OnTakenFB.
    auto& count = taken.AddStep<CountToStep>();
    count.duration = 0.3f;
    count.rounding = CountToStep::Rounding::Round;
    TextLabel* label = widget.progressText;
    count.output = [label](const std::string& text) { label->SetText(text); };
    K::AddScale(taken, iconGo, 1.4f, 1, 0.35f, 0, Ease::OutBack);
    widget.OnTakenFB = &taken;
}

// ---- HUD: time left of timed effects ----------------------------------------------------------

void BuildPowerupTimers(GameObject& root) {
    // A column under the menu button, the first badge clear of it.
    K::Rect(root, {0, 1}, {96, -381}, {112, 480});
    // Same value as the step between the slots below; change both together.
    root.AddComponent<PowerupCountdownColumn>().spacing = 118;
    struct Badge {
        const char* code;
        SpriteIcon icon;
        Color color;
    };
    // The code names the slot and is also what its ring gets to identify its countdown, so it must
    // match the code the effect uses exactly.
    const Badge badges[] = {{PoweupShield::COUNTDOWN_CODE, SpriteIcon::Shield, {0.4f, 0.72f, 1.0f, 1}},
                            {"Slow_Time", SpriteIcon::Slow_Time, {0.75f, 0.55f, 1.0f, 1}},
                            {"Slow_Enemy", SpriteIcon::Slow_Enemy, {0.4f, 0.85f, 0.6f, 1}},
                            {"Inverse_Movement", SpriteIcon::Inverse_Movement, {1.0f, 0.5f, 0.45f, 1}}};
    // Centres four slots in the column: 1.5 * 118 = 177, giving 177, 59, -59 and -177. With
    // 100-high badges the outermost edge is at 227, inside the half height of 240. Another badge
    // needs a new start value and a taller column.
    float y = 177;
    for (const Badge& b : badges) {
        GameObject& slot = K::Child(root, b.code);
        K::Rect(slot, {0.5f, 0.5f}, {0, y}, {100, 100});
        y -= 118;
        auto& ring = slot.AddComponent<PowerupCountdownRing>();
        ring.code = b.code;
        // Everything drawn sits under this child while the ring component sits on the slot, so the
        // content can be hidden without deactivating the component that has to show it again.
        GameObject& content = K::Child(slot, "GO_Content");
        K::Fill(content);
        auto& disc = content.AddComponent<TranslucentPanel>();
        disc.shape = SpriteShape::Circle;
        disc.color = Frost;
        disc.raycastTarget = false;
        GameObject& arcGo = K::Child(content, "IMG_Ring");
        K::Fill(arcGo);
        auto& arc = arcGo.AddComponent<Image>();
        arc.shape = SpriteShape::ArcRing;
        arc.params.thickness = 9;
        arc.params.angle = 90;
        arc.color = b.color;
        arc.raycastTarget = false;
        GameObject& iconGo = K::Child(content, "IMG_Icon");
        K::Rect(iconGo, {0.5f, 0.5f}, {0, 0}, {56, 56});
        auto& icon = iconGo.AddComponent<Image>();
        icon.shape = SpriteShape::Icon;
        icon.icon = b.icon;
        icon.color = b.color;
        icon.raycastTarget = false;
        ring.ring = &arc;
        ring.content = content.ref();
    }
}

// ---- tutorial ----------------------------------------------------------------------------------

void BuildHandGuide(GameObject& root) {
    K::Fill(root);
    root.AddComponent<HandGuideUI>();
    GameObject& hand = K::Child(root, "IMG_Hand");
    auto& rect = K::Rect(hand, {0.5f, 0.28f}, {0, 0}, {150, 150});
    auto& img = hand.AddComponent<Image>();
    img.shape = SpriteShape::Icon;
    img.icon = SpriteIcon::Hand;
    img.color = Color{0.25f, 0.55f, 1.0f, 0};  // a blue that reads on light and dark arenas alike
    img.raycastTarget = false;

    // Press, drag right, drag left, drag back: three times over.
    FeedbackSequence& seq = K::Sequence(root, "FB_Hand_Move", TimeBase::Real);
    auto& appear = seq.AddStep<FloatPropertyStep>();
    appear.setter = [&img](float a) { img.color.a = a; };
    appear.duration = 0.3f;
    RectTransform* r = &rect;
    constexpr float Reach = 220;
    // Stops of the hand, taken in pairs: 0 to 220, 220 to -220, -220 to 0. Ending where it began
    // lets the next round continue without a jump. Each leg takes 0.7 s, so the middle one, twice
    // as long, moves twice as fast.
    const float legs[] = {0, Reach, -Reach, 0};
    // Running start time of the next leg, beginning once the hand has faded in. Nine legs of 0.7 s
    // bring it to 6.6 s, where the fade-out starts, and the hand is gone at 7.0 s.
    float at = 0.3f;
    for (int round = 0; round < 3; ++round)
        for (int i = 0; i + 1 < 4; ++i) {
            auto& move = seq.AddStep<FloatPropertyStep>();
            move.setter = [r](float x) { r->anchoredPosition.x = x; };
            move.remapZero = legs[i];
            move.remapOne = legs[i + 1];
            move.curve = AnimationCurve::FromEase(Ease::InOutSine);
            move.duration = 0.7f;
            move.initialDelay = at;
            at += 0.7f;
        }
    auto& fade = seq.AddStep<FloatPropertyStep>();
    fade.setter = [&img](float a) { img.color.a = a; };
    fade.remapZero = 1;
    fade.remapOne = 0;
    fade.duration = 0.4f;
    fade.initialDelay = at;
}

// Builds a steering target: a faint disc whose 0.9 width matches the 0.45 trigger radius, with an
// arc around it. Unlike the safe zone it has no body child, so its dissolve scales the root
// itself.
void BuildTutorialZone(GameObject& root) {
    auto& collider = root.AddComponent<CircleCollider2D>();
    collider.isTrigger = true;
    collider.radius = 0.45f;
    auto& zone = root.AddComponent<TutorialMoveZone>();
    GameObject& fill = Child(root, "SP_Fill");
    Sprite(fill, SpriteShape::Circle, 0.9f, ZoneCyan.WithAlpha(0.16f), 1);
    SpriteRenderer& outline = Sprite(Child(root, "SP_Outline"), SpriteShape::ArcRing, 0.96f, ZoneCyan, 2);
    outline.params.thickness = 0.05f;

    auto& dissolve = Child(root, "FB_Dissolve").AddComponent<FeedbackSequence>();
    // The trigger goes off first, so the swelling target cannot be touched again while it fades.
    dissolve.onPlay = [&collider] { collider.SetEnabled(false); };
    Pop(dissolve, root, 1, 1.6f, 0.3f, Ease::OutQuad);
    auto& fade = dissolve.AddStep<SpriteColorStep>();
    fade.target = outline.SelfRef<SpriteRenderer>();
    // The colour stays cyan throughout; just the alpha keys change, from 1 at the start to 0 at
    // the end.
    fade.colorOverTime = Gradient({{ZoneCyan, 0}}, {{1, 0}, {0, 1}});
    fade.duration = 0.3f;
    Engine* engine = &root.engine();
    dissolve.AddStep<CallbackStep>([engine] {
        PlaySfx(*engine, "pickup", 0.6f);
        HapticHelper::PlayPreset(HapticPreset::LightImpact);
    });
    // Hidden rather than removed: the next step's callbacks still run after the delay.
    dissolve.AddStep<CallbackStep>([&root] { root.SetActive(false); }).initialDelay = 0.35f;
    zone.dissolveFeedback = &dissolve;
}

}  // namespace

// Fills the resources with the templates above. The two quest widgets use the InGameUiPaths keys,
// because the HUD canvas takes them from there, while the others are fetched by
// BuildLevelObjectives.
void RegisterObjectivePrefabs(Resources& resources) {
    resources.AddPrefab(SafeZonePath, Prefab{"GO_SafeZone", BuildSafeZone});
    resources.AddPrefab(InGameUiPaths::FillUpProgress, Prefab{"GO_FillUpProgress", BuildFillUpProgress});
    resources.AddPrefab(InGameUiPaths::TokenProgress, Prefab{"GO_TokenProgress", BuildTokenProgress});
    resources.AddPrefab(PowerupTimersPath, Prefab{"GO_PowerupTimers", BuildPowerupTimers});
    resources.AddPrefab(HandGuidePath, Prefab{"GO_HandGuide", BuildHandGuide});
    resources.AddPrefab(TutorialZonePath, Prefab{"GO_Tutorial_Zone", BuildTutorialZone});
}

// Adds the spawners to the scene and the timers to an existing HUD canvas, so the canvas has to be
// built first. Level 1 also gets the steering tutorial.
void BuildLevelObjectives(Scene& scene, GameObject& hudCanvas, int levelNumber) {
    const Resources& res = scene.engine().resources();
    // Returns a copy, or an empty Prefab when nothing is registered under the path, so a missing
    // template does not dereference null here.
    auto prefab = [&res](const char* path) {
        const Prefab* p = res.GetPrefab(path);
        return p ? *p : Prefab{};
    };
    GameObject& objectives = scene.CreateObject("GO_Objectives");
    auto& powerups = objectives.AddComponent<PowerupSpawner>();
    powerups.powerupPrefab = prefab(PowerupPaths::Pickup);
    powerups.tokenPowerup = res.GetAsset<PowerupModel>("Powerups/Token");
    powerups.starPowerup = res.GetAsset<PowerupModel>("Powerups/Bounty");
    objectives.AddComponent<SafeZoneSpawner>().safeZonePrefab = prefab(SafeZonePath);

    // Optional: without the template the level simply has no timer column.
    if (const Prefab* timers = res.GetPrefab(PowerupTimersPath)) scene.Instantiate(*timers, &hudCanvas);
    if (levelNumber != 1) return;

    // The first level teaches steering: the hand shows how, two targets ask for it.
    if (const Prefab* guide = res.GetPrefab(HandGuidePath)) scene.Instantiate(*guide, &hudCanvas);
    const Prefab* zonePrefab = res.GetPrefab(TutorialZonePath);
    if (!zonePrefab) return;
    // The second target is created first so that the first one's callback can point at it. It lies
    // on the left and the first on the right, the same order in which the hand drags.
    GameObject& second = scene.Instantiate(*zonePrefab);
    second.transform().localPosition = {-1.8f, 0.6f};
    GameObject& first = scene.Instantiate(*zonePrefab);
    first.transform().localPosition = {1.8f, 0.6f};
    // The raw pointer stays usable because a dissolved target is deactivated, not destroyed. The
    // component is there without a check since BuildTutorialZone adds it.
    auto* next = second.GetComponent<TutorialMoveZone>();
    first.GetComponent<TutorialMoveZone>()->onApply.push_back([next] { next->Enable(); });
    auto& start = scene.CreateObject("FB_Tutorial").AddComponent<FeedbackSequence>();
    auto* firstZone = first.GetComponent<TutorialMoveZone>();
    // Starts the chain: after 2.2 s the first target is enabled, and applying it enables the
    // second.
    start.AddStep<CallbackStep>([firstZone] { firstZone->Enable(); }).initialDelay = 2.2f;
    start.gameObject().AddComponent<PlayOnStart>();
}

}  // namespace lumen
