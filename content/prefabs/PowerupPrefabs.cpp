/*
 * Builds the powerup pickup and the effect objects around it, and registers a builder for each
 * under its resource path. A builder takes a bare root, adds colliders, sprites and particles,
 * then prepares feedback sequences on child objects and hands them to the root's gameplay
 * component as pointers or callbacks. That component decides when they play; the sequences carry
 * out the sound, shake, fading and, at the end, the removal of the root. The callbacks hold plain
 * references to parts of the same object tree, so those parts must live as long as the root does.
 * Materials are shared by the built objects.
 */
#include "content/prefabs/PowerupPrefabs.h"

#include <cmath>
#include <memory>
#include <string>

#include "engine/audio/SoundManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/feedback/CallbackStep.h"
#include "engine/feedback/DestroyStep.h"
#include "engine/feedback/FeedbackSequence.h"
#include "engine/feedback/FloatPropertyStep.h"
#include "engine/feedback/ParticlesStep.h"
#include "engine/feedback/ScaleStep.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/CameraController.h"
#include "engine/render/Light2D.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/HapticHelper.h"
#include "game/core/PowerupModel.h"
#include "game/objectives/BasePowerup.h"
#include "game/objectives/OrbitAroundPlayer.h"
#include "game/objectives/PowerupBomb.h"
#include "game/objectives/PowerupChildApply.h"
#include "game/objectives/PowerupClearBomb.h"
#include "game/objectives/PoweupShield.h"
#include "game/player/PlayerShieldOnStart.h"

namespace lumen {
namespace {

constexpr const char* Layer = "PowerUp";
// Just under half the 0.66 width of the pickup's ring, so the touch area matches what the player
// sees.
constexpr float PickupRadius = 0.32f;  ///< collider, world units
constexpr int CloneCopies = 3;

// Created once at registration and kept alive by the builders that capture it. A change to one of
// these materials shows on every object that uses it.
struct Materials {
    std::shared_ptr<Material> glow = Material::Additive("PowerupGlow");
    // Plain blending in the dark too: additive would wash the icon into its white disc.
    std::shared_ptr<Material> dark = std::make_shared<Material>("PowerupDark");
};

GameObject& Child(GameObject& parent, const char* name) { return parent.scene().CreateObject(name, &parent); }

// Leaves the material unset; callers that want additive glow assign it on the returned renderer.
// The order only ranks sprites within the same layer, so children of one object need distinct
// values to stack predictably.
SpriteRenderer& Sprite(GameObject& go, SpriteShape shape, float size, Color color, const char* layer, int order) {
    auto& sr = go.AddComponent<SpriteRenderer>();
    sr.shape = shape;
    sr.size = {size, size};
    sr.color = color;
    sr.SetSortingLayer(layer);
    sr.sortingOrder = order;
    return sr;
}

// Puts the sequence on a child of its own, so an owner can carry several and they are destroyed
// together with it. The time base is left at the component's default.
FeedbackSequence& Sequence(GameObject& owner, const char* name) {
    return Child(owner, name).AddComponent<FeedbackSequence>();
}

// Scales both axes alike. The delay counts from the start of the sequence, not from the end of the
// step before, so steps without a delay run side by side.
void Scale(FeedbackSequence& seq, GameObject& target, float from, float to, float seconds, Ease ease, float delay = 0) {
    auto& s = seq.AddStep<ScaleStep>();
    s.target = target.ref();
    s.from = {from, from};
    s.to = {to, to};
    s.curve = AnimationCurve::FromEase(ease);
    s.duration = seconds;
    s.initialDelay = delay;
}

// The sound service is looked up when the step runs, so the object can be built before the service
// exists, and without one the step is silent. Only the clip's pointer is captured: pass a string
// literal or other text that outlives the sequence.
void Sound(FeedbackSequence& seq, const char* clip, float volume = 1, float delay = 0) {
    Engine* engine = &seq.engine();
    seq.AddStep<CallbackStep>([engine, clip, volume] {
           if (auto* sound = engine->FindService<SoundManager>()) sound->PlaySound(clip, AudioTrack::Sfx, volume);
       })
        .initialDelay = delay;
}

// Finds the camera at play time and does nothing if the scene has none. As with Sound, the preset
// text must outlive the sequence.
void Shake(FeedbackSequence& seq, const char* preset) {
    Scene* scene = &seq.scene();
    seq.AddStep<CallbackStep>([scene, preset] {
        if (auto* camera = scene->FindObjectOfType<CameraController>()) camera->Shake(preset);
    });
}

// The sequence sits below the root and goes with it, so the delay must be longer than the
// sequence's other steps and the particles that should still be seen; whatever is unfinished by
// then is cut off.
void RemoveAfter(FeedbackSequence& seq, GameObject& root, float delay) {
    seq.AddStep<DestroyStep>(root.ref()).initialDelay = delay;
}

/// A one-shot burst of `count` sparks flying out at `speed`.
ParticleSystem& Burst(GameObject& parent, const char* name, int count, float speed, float size, Color color,
                      const Materials& mats) {
    // Stays idle until something plays it, as playOnAwake is off. Speed and size vary between half
    // and the full given value: a speed of 3.2 gives sparks from 1.6 to 3.2. World space keeps
    // sparks already in flight from being dragged along by a moving parent.
    auto& ps = Child(parent, name).AddComponent<ParticleSystem>();
    ps.main.looping = false;
    ps.main.playOnAwake = false;
    ps.main.duration = 0.6f;
    ps.main.startLifetime = ParticleFloat::Range(0.35f, 0.6f);
    ps.main.startSpeed = ParticleFloat::Range(0.5f * speed, speed);
    ps.main.startSize = ParticleFloat::Range(0.5f * size, size);
    ps.main.startColor = color;
    ps.main.simulationSpace = ParticleSimulationSpace::World;
    ps.main.maxParticles = count;
    ps.emission.rateOverTime = 0.0f;
    ps.emission.bursts = {{0, static_cast<float>(count), 1, 0.01f, 1}};
    ps.shape.shapeType = ParticleShapeType::Circle;
    ps.shape.radius = 0.1f;
    ps.colorOverLifetime.enabled = true;
    ps.colorOverLifetime.color = Gradient({{Color::White(), 0}}, {{1, 0}, {0, 1}});
    ps.sizeOverLifetime.enabled = true;
    ps.sizeOverLifetime.size = AnimationCurve::FromKeys({{0, 1}, {1, 0}});
    ps.renderer.sharedMaterial = mats.glow;
    ps.renderer.SetSortingLayer("Effect");
    return ps;
}

// ---- the pickup -----------------------------------------------------------------------------

void BuildPickup(GameObject& root, const Materials& mats) {
    auto& collider = root.AddComponent<CircleCollider2D>();
    collider.isTrigger = true;
    collider.radius = PickupRadius;
    auto& pickup = root.AddComponent<BasePowerup>();
    pickup.darkModeMaterial = mats.dark;

    GameObject& body = Child(root, "GO_Body");  // scaled by the show-up and dissolve
    Sprite(Child(body, "SP_Glow"), SpriteShape::Glow, 1.5f, {1, 1, 1, 0.22f}, Layer, 0).sharedMaterial = mats.glow;
    pickup.spBackground = &Sprite(Child(body, "SP_Background"), SpriteShape::Circle, 0.58f, Color::White(), Layer, 1);
    SpriteRenderer& circle = Sprite(Child(body, "SP_Circle"), SpriteShape::Ring, 0.66f, Color::White(), Layer, 2);
    circle.params.thickness = 0.035f;
    pickup.spCircle = &circle;
    SpriteRenderer& cooldown = Sprite(Child(body, "SP_Cooldown"), SpriteShape::ArcRing, 0.8f, Color::White(), Layer, 3);
    cooldown.params.thickness = 0.05f;
    pickup.spCooldown = &cooldown;
    pickup.spIcon = &Sprite(Child(body, "SP_Icon"), SpriteShape::Icon, 0.4f, Color::White(), Layer, 4);

    // The light and both particle systems hang from the root, not from GO_Body, so they keep their
    // size while the body scales. The apply burst depends on this: it is still flying after the
    // body has shrunk to nothing.
    GameObject& light = Child(root, "GO_Shadow_Light");
    auto& l = light.AddComponent<Light2D>();
    l.outerRadius = 1.1f;
    l.intensity = 0.7f;
    l.SetEnabled(false);
    pickup.shadowLight = light.ref();

    auto& alive = Child(root, "PS_Alive").AddComponent<ParticleSystem>();
    alive.main.startLifetime = ParticleFloat::Range(0.8f, 1.3f);
    alive.main.startSpeed = ParticleFloat::Range(0.15f, 0.35f);
    alive.main.startSize = ParticleFloat::Range(0.06f, 0.12f);
    // Room to spare: 7 particles a second living at most 1.3 s make about 9 at a time.
    alive.main.maxParticles = 24;
    alive.emission.rateOverTime = 7.0f;
    alive.shape.shapeType = ParticleShapeType::Circle;
    alive.shape.radius = 0.36f;
    alive.shape.radiusThickness = 0;
    alive.colorOverLifetime.enabled = true;
    alive.colorOverLifetime.color = Gradient({{Color::White(), 0}}, {{0, 0}, {0.8f, 0.3f}, {0, 1}});
    alive.textureSheetAnimation.enabled = true;
    alive.renderer.sharedMaterial = mats.glow;
    alive.renderer.SetSortingLayer(Layer);
    ParticleSystem& apply = Burst(root, "PS_Apply", 22, 3.2f, 0.16f, Color::White(), mats);
    apply.textureSheetAnimation.enabled = true;
    pickup.psList = {&alive, &apply};

    FeedbackSequence& showup = Sequence(root, "FB_Showup");
    Scale(showup, body, 0, 1, 0.35f, Ease::OutBack);
    pickup.onShowup.push_back([&showup] { showup.Play(); });

    // In its last two seconds the pickup throbs faster and faster.
    BasePowerup* self = &pickup;
    // Recomputes the scale from aliveTime on each call, so it must be called repeatedly to
    // animate. With e = 2 - left, the phase is e * (6 + 10e): at 2 s left it is 0 and the scale is
    // exactly 1, so the throb starts without a jump; at 0 s left it is 52 radians. The rate climbs
    // from 6 to 46 radians a second, and the scale stays within 0.91 and 1.09. Without a powerup,
    // left is 0 and the scale holds still near 1.09.
    pickup.onAlmostDone.push_back([self, &body] {
        const float left = self->powerup ? self->powerup->showUpDuration - self->aliveTime : 0;
        const float s = 1 + 0.09f * std::sin((2 - left) * (6 + 10 * (2 - left)));
        body.transform().localScale = {s, s};
    });

    FeedbackSequence& dissolve = Sequence(root, "FB_Dissolve");
    Scale(dissolve, body, 1, 0, 0.3f, Ease::InBack);
    dissolve.AddStep<ParticlesStep>().target = alive.SelfRef<ParticleSystem>();
    // AddStep returned the step only for setting its target, so it is fetched again by type. This
    // works because the sequence has a single ParticlesStep.
    dissolve.FindStep<ParticlesStep>()->mode = ParticlesStep::Mode::Stop;
    RemoveAfter(dissolve, root, 0.35f);
    pickup.onDisolve.push_back([&dissolve] { dissolve.Play(); });

    FeedbackSequence& taken = Sequence(root, "FB_Apply");
    // Jumps to 1.25 first, so the pickup pops before it collapses. The removal at 0.7 s leaves
    // time for the burst, whose sparks live up to 0.6 s.
    Scale(taken, body, 1.25f, 0, 0.18f, Ease::InQuad);
    auto& burst = taken.AddStep<ParticlesStep>();
    burst.target = apply.SelfRef<ParticleSystem>();
    Sound(taken, "pickup", 0.8f);
    RemoveAfter(taken, root, 0.7f);
    Scene* scene = &root.scene();
    // The visuals start before the model is checked, so a pickup without a powerup still plays its
    // ending and removes itself. Haptics and clones need the model.
    pickup.onApply.push_back([&taken, &alive, self, scene] {
        alive.Stop();
        taken.Play();
        const PowerupModel* m = self->powerup.get();
        if (!m) return;
        // The spawner's own vibration covers bombs, tokens and stars; the rest get a soft tap.
        const bool spawnerVibrates = m->code == PowerupType::Bomb || m->code == PowerupType::Clear_Enemies ||
                                     m->code == PowerupType::Token || m->code == PowerupType::Bounty;
        if (!spawnerVibrates) HapticHelper::PlayPreset(HapticPreset::SoftImpact);
        if (m->code != PowerupType::Clone) return;
        // The clone: copies of the player circle it and take out what they touch.
        const Prefab* copy = scene->engine().resources().GetPrefab(m->applyPrefab);
        // An applyPrefab path that is not registered means no clones, while the pickup still
        // finishes normally.
        if (!copy) return;
        const Vec2 at = self->transform().position();
        for (int i = 0; i < CloneCopies; ++i) {
            // Created without a parent, because the copies must outlive the pickup, which is gone
            // 0.7 s later.
            GameObject& go = scene->Instantiate(*copy, nullptr, &scene->container());
            go.transform().SetPosition(at);
            if (auto* orbit = go.GetComponent<OrbitAroundPlayer>()) {
                // Spreads the copies evenly: three of them start at 0, 120 and 240 degrees. The
                // cast keeps the division in floating point.
                orbit->angle = 360.0f * static_cast<float>(i) / CloneCopies;
                // At least one second, so a zero or very short applyDuration still gives a visible
                // clone.
                orbit->lifetime = std::max(m->applyDuration, 1.0f);
            }
        }
    });
}

// ---- effect objects -------------------------------------------------------------------------

void Weapon(GameObject& root, float radius) {
    // Kinematic, so no force pushes it about, and a trigger, so it reports contacts without
    // blocking anything. Call it before code that fetches the root's CircleCollider2D, as Blast
    // and the shield's release do.
    auto& rb = root.AddComponent<Rigidbody2D>();
    rb.bodyType = RigidbodyType2D::Kinematic;
    auto& c = root.AddComponent<CircleCollider2D>();
    c.isTrigger = true;
    c.radius = radius;
}

constexpr Color ShieldBlue{0.36f, 0.7f, 1.0f, 1.0f};

// The fill is as wide as the collider, 1.0 across, with the ring just outside it. Four sequences
// cover the shield's life: active, almost released, broken and released. Ring and fill are
// captured by reference because the blink and the fade both drive their alpha.
void BuildShield(GameObject& root, const Materials& mats) {
    Weapon(root, 0.5f);
    auto& shield = root.AddComponent<PoweupShield>();
    shield.duration = 6;
    GameObject& body = Child(root, "GO_Body");
    Sprite(Child(body, "SP_Glow"), SpriteShape::Glow, 1.7f, ShieldBlue.WithAlpha(0.35f), "Player", 6).sharedMaterial =
        mats.glow;
    SpriteRenderer& ring = Sprite(Child(body, "SP_Ring"), SpriteShape::Ring, 1.05f, ShieldBlue, "Player", 7);
    ring.params.thickness = 0.06f;
    SpriteRenderer& fill =
        Sprite(Child(body, "SP_Fill"), SpriteShape::Circle, 1.0f, ShieldBlue.WithAlpha(0.12f), "Player", 5);
    ParticleSystem& sparks = Burst(root, "PS_Break", 28, 3.5f, 0.14f, ShieldBlue, mats);
    shield.particle = &sparks;

    FeedbackSequence& active = Sequence(root, "FB_Active");
    Scale(active, body, 0.2f, 1, 0.3f, Ease::OutBack);
    Sound(active, "unlock", 0.6f);
    shield.OnActive = &active;

    // Two seconds of blinking say it is about to go.
    FeedbackSequence& almost = Sequence(root, "FB_AlmostRelease");
    for (int i = 0; i < 8; ++i) {
        auto& blink = almost.AddStep<FloatPropertyStep>();
        blink.setter = [&ring, &fill](float a) {
            ring.color.a = a;
            fill.color.a = 0.12f * a;
        };
        blink.remapZero = 1;
        blink.remapOne = 0.25f;
        blink.curve = AnimationCurve::FromKeys({{0, 0}, {0.5f, 1}, {1, 0}}, AnimationCurve::Interpolation::Smooth);
        blink.duration = 0.25f;
        // Each blink starts just as the previous one ends, so no two write the same alpha at once;
        // 8 times 0.25 s fills the two seconds. The curve goes 0, 1, 0 and is remapped to alpha 1,
        // 0.25, 1, so each blink begins and ends at full strength. Change the duration and this
        // spacing together.
        blink.initialDelay = 0.25f * static_cast<float>(i);
    }
    shield.OnAlmostRelease = &almost;

    // Feedback only: no step in this sequence turns off the collider or removes the root.
    // FB_Release does both.
    FeedbackSequence& breaks = Sequence(root, "FB_Break");
    breaks.AddStep<ParticlesStep>().target = sparks.SelfRef<ParticleSystem>();
    Sound(breaks, "hit", 0.9f);
    Shake(breaks, "Hit");
    breaks.AddStep<CallbackStep>([] { HapticHelper::PlayPreset(HapticPreset::RigidImpact); });
    shield.OnBreak = &breaks;

    FeedbackSequence& release = Sequence(root, "FB_Release");
    // Off a moment later, not at once: the enemy that broke the shield must still get its
    // own contact with it, or it would sail on into the player.
    auto* collider = root.GetComponent<CircleCollider2D>();
    release.AddStep<CallbackStep>([collider] { collider->SetEnabled(false); }).initialDelay = 0.05f;
    Scale(release, body, 1, 1.5f, 0.25f, Ease::OutQuad);
    auto& fade = release.AddStep<FloatPropertyStep>();
    fade.setter = [&ring, &fill](float a) {
        ring.color.a = a;
        fill.color.a = 0.12f * a;
    };
    fade.remapZero = 1;
    fade.remapOne = 0;
    fade.duration = 0.25f;
    // Long enough for break sparks started at the same moment, which live at most 0.6 s, although
    // the fade is over after 0.25 s.
    RemoveAfter(release, root, 0.6f);
    shield.OnRelease = &release;
}

// Works in the root's local size: the reach in world units is colliderRadius times the root's
// scale. A bomb with radius 0.5 grows from 0.075 to 2 as the scale goes from 0.15 to 4. The ring
// is twice the radius wide, so its rim stays on the collider's edge throughout. Nothing plays
// until the caller's component runs its onExplode list.
void Blast(GameObject& root, const Materials& mats, float colliderRadius, float growTo, Color color, float seconds,
           const char* shake, std::vector<std::function<void()>>& onExplode) {
    GameObject& body = Child(root, "GO_Body");
    SpriteRenderer& ring = Sprite(Child(body, "SP_Ring"), SpriteShape::Ring, colliderRadius * 2, color, "Effect", 2);
    ring.params.thickness = 0.05f * colliderRadius;
    SpriteRenderer& glow =
        Sprite(Child(body, "SP_Glow"), SpriteShape::Glow, colliderRadius * 2.4f, color.WithAlpha(0.5f), "Effect", 1);
    glow.sharedMaterial = mats.glow;
    ParticleSystem& sparks = Burst(root, "PS_Explode", 40, 5.0f, 0.18f, color, mats);

    FeedbackSequence& seq = Sequence(root, "FB_Explode");
    seq.AddStep<ParticlesStep>().target = sparks.SelfRef<ParticleSystem>();
    Sound(seq, "explosion");
    Shake(seq, shake);
    // The collider grows with the object: what the ring sweeps over is hit.
    Scale(seq, root, 0.15f, growTo, seconds, Ease::OutCubic);
    auto& fade = seq.AddStep<FloatPropertyStep>();
    fade.setter = [&ring, &glow, color](float a) {
        ring.color.a = color.a * a;
        glow.color.a = 0.5f * a;
    };
    fade.remapZero = 1;
    fade.remapOne = 0;
    fade.curve = AnimationCurve::FromEase(Ease::InQuad);
    fade.duration = seconds;
    auto* collider = root.GetComponent<CircleCollider2D>();
    // Ends the hits when the growth ends. The root stays until 0.7 s for the sparks, so a bomb
    // that grows for 0.35 s would otherwise go on hitting for as long again with its ring already
    // faded. The collider may be null, since the clear bomb is built without one.
    seq.AddStep<CallbackStep>([collider] {
           if (collider) collider->SetEnabled(false);
       })
        .initialDelay = seconds;
    RemoveAfter(seq, root, 0.7f);
    onExplode.push_back([&seq] { seq.Play(); });
}

void BuildBomb(GameObject& root, const Materials& mats) {
    Weapon(root, 0.5f);
    // Equal to the scale at which Blast starts growing the root, so the explosion begins without a
    // jump in size. Keep the two values the same.
    root.transform().localScale = {0.15f, 0.15f};  // nothing is hit before it goes off
    auto& bomb = root.AddComponent<PowerupBomb>();
    bomb.primaryColor = {1.0f, 0.45f, 0.3f, 1.0f};
    Blast(root, mats, 0.5f, 4.0f, bomb.primaryColor, 0.35f, "Explosion", bomb.OnExplode);
}

// Weapon is not called, so the ring is a picture and gets no collider from this builder. At scale
// 18 it reaches 9 units, more than the 8 across a standard arena, so it sweeps the whole arena
// wherever it goes off.
void BuildClearBomb(GameObject& root, const Materials& mats) {
    auto& bomb = root.AddComponent<PowerupClearBomb>();
    Blast(root, mats, 0.5f, 18.0f, {0.85f, 0.95f, 1.0f, 1.0f}, 0.55f, "Explosion", bomb.OnExplode);
}

// The collider reaches a little past the dot, 0.16 against a drawn radius of 0.13. The start angle
// and lifetime are set by the pickup's onApply after it creates the copy, not by this builder.
void BuildClonePiece(GameObject& root, const Materials& mats) {
    Weapon(root, 0.16f);
    root.AddComponent<PowerupChildApply>();
    root.AddComponent<OrbitAroundPlayer>();
    constexpr Color CloneColor{0.55f, 1.0f, 0.75f, 1.0f};
    Sprite(root, SpriteShape::Circle, 0.26f, CloneColor, "Player", 4);
    Sprite(Child(root, "SP_Glow"), SpriteShape::Glow, 0.9f, CloneColor.WithAlpha(0.5f), "Player", 3).sharedMaterial =
        mats.glow;
}

void BuildShieldOnStart(GameObject& root) { root.AddComponent<PlayerShieldOnStart>(); }

}  // namespace

void RegisterPowerupPrefabs(Resources& resources) {
    // The builders copy this shared pointer, so the materials outlive the function.
    auto mats = std::make_shared<Materials>();
    auto add = [&](const char* path, void (*build)(GameObject&, const Materials&)) {
        std::string name(path);
        // Names the prefab after the last part of its path. Without a slash, rfind returns npos,
        // and adding 1 wraps to 0, so the whole path becomes the name.
        name = name.substr(name.rfind('/') + 1);
        resources.AddPrefab(path, Prefab{name, [mats, build](GameObject& root) { build(root, *mats); }});
    };
    add(PowerupPaths::Pickup, BuildPickup);
    add(PowerupPaths::Shield, BuildShield);
    add(PowerupPaths::Bomb, BuildBomb);
    add(PowerupPaths::ClearBomb, BuildClearBomb);
    add(PowerupPaths::ClonePiece, BuildClonePiece);
    // Registered directly because its builder takes no materials and so does not fit the signature
    // that add expects.
    resources.AddPrefab(PowerupPaths::ShieldOnStart, Prefab{"GO_Shield_On_Start", BuildShieldOnStart});
}

}  // namespace lumen
