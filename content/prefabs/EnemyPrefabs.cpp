#include "content/prefabs/EnemyPrefabs.h"

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/feedback/DestroyStep.h"
#include "engine/feedback/FeedbackSequence.h"
#include "engine/feedback/FloatPropertyStep.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Material.h"
#include "engine/render/ShadowCaster2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/timing/TweenManager.h"
#include "game/arena/ArenaPulseStep.h"
#include "game/arena/BaseEnemy.h"
#include "game/arena/EnemyExplosion.h"
#include "game/arena/EnemyFadeStep.h"
#include "game/arena/EnemySpawner.h"
#include "game/arena/ExplodeEnemy.h"
#include "game/arena/EnemyLayer.h"
#include "game/arena/FollowPlayer.h"
#include "game/arena/IndicatorColorStep.h"
#include "game/arena/RimSlideStep.h"
#include "game/arena/SplitSeftEnemy.h"
#include "game/arena/SpriteCooldownEffect.h"
#include "game/arena/ZigzagFollowPlayer.h"

namespace lumen {
namespace {

constexpr const char* EnemyLayer = "Enemy";
constexpr float InvisibleAlpha = 0.6f;  ///< of the enemy's colour outside the player's light

// Materials shared by every enemy built from these templates.
struct EnemyMaterials {
    std::shared_ptr<Material> body = std::make_shared<Material>("EnemyBody");
    std::shared_ptr<Material> glow = Material::Additive("EnemyGlow");
    std::shared_ptr<Material> dark = Material::Additive("EnemyDark");
};

SpriteRenderer& AddSprite(GameObject& go, SpriteShape shape, float size, Color color, int order) {
    auto& sr = go.AddComponent<SpriteRenderer>();
    sr.shape = shape;
    sr.size = {size, size};
    sr.color = color;
    sr.SetSortingLayer(EnemyLayer);
    sr.sortingOrder = order;
    return sr;
}

GameObject& Child(GameObject& parent, const char* name) { return parent.scene().CreateObject(name, &parent); }

/// What tells the variants apart on screen.
struct EnemyLook {
    SpriteLook body;        ///< in-arena shape of the body
    Color color;            ///< bright body colour
    float glowSize = 2.4f;  ///< glow diameter as a multiple of the body size
    float hitRadius = 0.2f; ///< local collider radius
};

// The parts every enemy has: kinematic body, trigger circle, body sprite with a soft additive
// glow, BaseEnemy with its light/dark colours, and a dissolve that disarms the enemy at once
// (a dying enemy must not kill the player), swells, fades and removes it.
BaseEnemy& BuildEnemyCore(GameObject& root, const EnemyLook& look, const EnemyMaterials& mats, float speed,
                          GameObject* bodyObject = nullptr) {
    auto& rb = root.AddComponent<Rigidbody2D>();
    rb.bodyType = RigidbodyType2D::Kinematic;
    auto& collider = root.AddComponent<CircleCollider2D>();
    collider.isTrigger = true;
    collider.radius = look.hitRadius;

    GameObject& bodyGo = bodyObject ? *bodyObject : root;
    auto& body = AddSprite(bodyGo, look.body.shape, look.body.size.x, look.color, 2);
    look.body.ApplyTo(body);
    body.sharedMaterial = mats.body;

    // The glow shares the body's object (one object per enemy keeps the busiest levels cheap).
    auto& glow = AddSprite(bodyGo, SpriteShape::Glow, look.body.size.x * look.glowSize, look.color.WithAlpha(0.45f), 1);
    glow.sharedMaterial = mats.glow;

    auto& enemy = root.AddComponent<BaseEnemy>();
    enemy.speed = speed;
    enemy.spMask = &body;
    enemy.tintedSprites.push_back({&glow, 0.45f});
    enemy.normalColor = look.color;
    enemy.darkModeColor = look.color;
    // Outside the player's light a dim core of its colour stays (the dark material adds it,
    // so black would vanish altogether): barely seen under the ambient, never a surprise.
    enemy.darkModeInvisibleColor = look.color.WithAlpha(InvisibleAlpha);
    enemy.darkModeMaterial = mats.dark;
    enemy.defaultMaterial = mats.body;  // what a change to a light level puts back
    // Inside the light the body throws a shadow; BaseEnemy switches it with the theme.
    auto& caster = root.AddComponent<ShadowCaster2D>();
    caster.path = ShadowCaster2D::CirclePath(look.body.size.x * 0.5f, 10);
    caster.SetEnabled(false);
    enemy.shadowCaster = &caster;
    enemy.inFrameSprite = look.body;
    SpriteLook dot;
    dot.shape = SpriteShape::Circle;
    dot.size = look.body.size * 0.8f;
    enemy.outFrameSprite = dot;

    auto& fb = root.AddComponent<FeedbackSequence>();  // the dissolve
    fb.onPlay = [&collider] { collider.SetEnabled(false); };
    auto& fade = fb.AddStep<EnemyFadeStep>();
    fade.targets = {&body, &glow};
    fade.duration = 0.3f;
    auto& swell = fb.AddStep<ArenaPulseStep>();
    swell.target = &root.transform();
    swell.peak = 1.6f;
    swell.curve = AnimationCurve::FromEase(Ease::OutQuad);
    swell.duration = 0.3f;
    auto& remove = fb.AddStep<DestroyStep>(root.ref());
    remove.initialDelay = 0.3f;
    enemy.dissolveFeedback = &fb;
    return enemy;
}

EnemyLook Look(SpriteShape shape, float size, Color color, float hitRadius) {
    EnemyLook l;
    l.body.shape = shape;
    l.body.size = {size, size};
    l.color = color;
    l.hitRadius = hitRadius;
    return l;
}

// ---- the variants ------------------------------------------------------------------------

void BuildStraight(GameObject& root, const EnemyMaterials& mats) {
    BuildEnemyCore(root, Look(SpriteShape::Circle, 0.42f, {1.0f, 0.36f, 0.38f}, 0.18f), mats, 2.0f);
}

void BuildFollower(GameObject& root, const EnemyMaterials& mats) {
    EnemyLook look = Look(SpriteShape::Ring, 0.56f, {1.0f, 0.62f, 0.16f}, 0.24f);
    look.body.params.thickness = 0.09f;
    BaseEnemy& enemy = BuildEnemyCore(root, look, mats, 1.6f);
    auto& core = AddSprite(root, SpriteShape::Circle, 0.2f, look.color, 3);
    enemy.tintedSprites.push_back({&core, 1.0f});
    auto& follow = root.AddComponent<FollowPlayer>();
    follow.followDuration = 3.0f;
    follow.rotationSpeed = 2.0f;
    enemy.OnStartMoving.push_back([&follow] { follow.StartFollowing(); });
}

void BuildZigzag(GameObject& root, const EnemyMaterials& mats) {
    EnemyLook look = Look(SpriteShape::Polygon, 0.56f, {0.93f, 0.32f, 0.95f}, 0.2f);
    look.body.params.sides = 4;
    look.body.params.cornerRadius = 0.03f;
    BaseEnemy& enemy = BuildEnemyCore(root, look, mats, 3.4f);
    auto& zigzag = root.AddComponent<ZigzagFollowPlayer>();
    zigzag.stopAfterDuration = 0.6f;
    zigzag.numberOfMoves = 2;
    enemy.OnStartMoving.push_back([&zigzag] { zigzag.StartMoving(); });
}

// A slow pulse while it drifts; on the warning it turns white and pulses fast, then bursts.
void BuildExploding(GameObject& root, const EnemyMaterials& mats) {
    const Color amber{1.0f, 0.86f, 0.3f};
    GameObject& bodyGo = Child(root, "SP_Body");
    BaseEnemy& enemy = BuildEnemyCore(root, Look(SpriteShape::Circle, 0.5f, amber, 0.22f), mats, 1.4f, &bodyGo);
    auto& explode = root.AddComponent<ExplodeEnemy>();
    explode.explodeAfterDuration = 2.0f;
    if (const Prefab* blast = root.engine().resources().GetPrefab("Enemies/GO_Enemy_Explosion")) explode.ExplosionObject = *blast;
    else Log::Warning("Template 'Enemies/GO_Enemy_Explosion' is missing");

    Transform* body = &bodyGo.transform();
    auto pulse = std::make_shared<Tween>();
    auto startPulse = [body, pulse, &enemy](float halfPeriod, float peak) {
        pulse->Kill();
        *pulse = enemy.engine()
                     .Service<TweenManager>()
                     .FloatTween(1.0f, peak, halfPeriod, [body](float s) { body->localScale = {s, s}; })
                     .SetEase(Ease::InOutSine)
                     .SetLoops(-1, LoopType::Yoyo)
                     .SetTarget(enemy.SelfRef<BaseEnemy>());
    };
    enemy.OnStartMoving.push_back([startPulse, &explode] {
        startPulse(0.45f, 1.18f);
        explode.StartExplodingDelay();
    });
    explode.OnPrepareToExplode.push_back([startPulse, &enemy] {
        if (enemy.isDead) return;
        startPulse(0.07f, 1.4f);
        if (enemy.spMask) enemy.spMask->color = Color::White();
    });
    explode.OnExplode.push_back([&explode, &enemy, pulse] {
        pulse->Kill();
        explode.CreateExplosion();
        enemy.Dissolve();
    });
}

void BuildExplosion(GameObject& root, const EnemyMaterials& mats) {
    root.transform().localScale = {2.4f, 2.4f};  // collider radius 0.5 × 2.4 = 1.2 world units
    auto& rb = root.AddComponent<Rigidbody2D>();
    rb.bodyType = RigidbodyType2D::Kinematic;
    auto& collider = root.AddComponent<CircleCollider2D>();
    collider.isTrigger = true;
    collider.radius = 0.5f;
    auto& disc = AddSprite(root, SpriteShape::Circle, 1.0f, {1.0f, 0.78f, 0.34f, 0.85f}, 6);
    disc.sharedMaterial = mats.glow;
    auto& glow = AddSprite(root, SpriteShape::Glow, 1.8f, {1.0f, 0.55f, 0.2f, 0.9f}, 5);
    glow.sharedMaterial = mats.glow;
    auto& blast = root.AddComponent<EnemyExplosion>();
    blast.blastCollider = &collider;
    blast.sprite = &disc;
    blast.glow = &glow;
}

// The body spins up (one turn in a second), bursts into four segments and whirls away while it
// dissolves (the spin-up sequence: three turns plus the wave's extra rotation).
void BuildSplitting(GameObject& root, const EnemyMaterials& mats) {
    EnemyLook look = Look(SpriteShape::Star, 0.64f, {0.32f, 0.9f, 1.0f}, 0.24f);
    look.body.params.sides = 4;
    look.body.params.innerRatio = 0.45f;
    GameObject& bodyGo = Child(root, "SP_Body");
    BaseEnemy& enemy = BuildEnemyCore(root, look, mats, 1.3f, &bodyGo);
    auto& split = root.AddComponent<SplitSeftEnemy>();
    split.splitAfterDuration = 1.8f;
    split.segmentSpeed = 3.0f;
    if (const Prefab* seg = root.engine().resources().GetPrefab("Enemies/GO_Enemy_Segment")) split.segmentPrefab = *seg;
    else Log::Warning("Template 'Enemies/GO_Enemy_Segment' is missing");

    Transform* body = &bodyGo.transform();
    auto& fb = bodyGo.AddComponent<FeedbackSequence>();  // the spin-up
    auto& spin = fb.AddStep<FloatPropertyStep>();
    spin.label = "Rotation";
    spin.duration = 0.3f;
    spin.curve = AnimationCurve::FromEase(Ease::OutCubic);
    spin.remapZero = 0;
    spin.remapOne = 1080;
    spin.setter = [body](float deg) { body->localRotation = deg; };
    split.onPrepareSplitFB = &fb;

    split.onPrepareSplit.push_back([body, &enemy] {
        if (enemy.isDead) return;
        enemy.engine()
            .Service<TweenManager>()
            .FloatTween(0, 360, SplitSeftEnemy::SpinUpDuration, [body](float deg) { body->localRotation = deg; })
            .SetEase(Ease::InQuad)
            .SetTarget(enemy.SelfRef<BaseEnemy>());
        if (enemy.spMask) enemy.spMask->color = Color::White();
    });
    split.onSplit.push_back([&split, &enemy] {
        if (enemy.isDead) return;
        split.Split();
        enemy.Dissolve();
    });
    enemy.OnStartMoving.push_back([&split] { split.StartSpilitDelay(); });
}

void BuildSegment(GameObject& root, const EnemyMaterials& mats) {
    EnemyLook look = Look(SpriteShape::Polygon, 0.3f, {0.45f, 0.95f, 1.0f}, 0.12f);
    look.body.params.sides = 3;
    look.glowSize = 2.8f;
    BuildEnemyCore(root, look, mats, 3.0f);
}

// ---- the spawner -------------------------------------------------------------------------

// Rim indicator: an arc opening toward the centre with a core dot, fading in with the spawner's
// colour while it slides into place (1.2 s), pulsing at each shot, and flashing out at the end.
void BuildSpawner(GameObject& root, const EnemyMaterials& mats) {
    auto& spawner = root.AddComponent<EnemySpawner>();

    GameObject& indicatorGo = Child(root, "SP_Indicator");
    auto& indicator = AddSprite(indicatorGo, SpriteShape::ArcRing, 0.9f, Color::Clear(), 10);
    indicator.params.thickness = 0.11f;
    indicator.params.angle = 0;  // local +x faces the arena centre
    indicator.params.arc1 = 65;
    indicator.params.arc2 = 65;
    GameObject& coreGo = Child(indicatorGo, "SP_Core");
    auto& core = AddSprite(coreGo, SpriteShape::Circle, 0.26f, Color::Clear(), 11);
    spawner.spMask = &indicator;

    GameObject& ringGo = Child(root, "SP_Cooldown");
    auto& ring = AddSprite(ringGo, SpriteShape::ArcRing, 1.3f, {1, 1, 1, 0.7f}, 9);
    ring.params.thickness = 0.05f;
    auto& cooldown = ringGo.AddComponent<SpriteCooldownEffect>();
    cooldown.codes = {"Slow_Enemy", "Slow_Time"};

    // On dark levels the indicator is black: a soft glow on the rim behind it shows where the
    // spawner sits (EnemySpawner shows it on dark levels only, as opaque as the indicator is).
    GameObject& rimGlowGo = Child(indicatorGo, "SP_RimGlow");
    auto& rimGlow = AddSprite(rimGlowGo, SpriteShape::Glow, 2.0f, {1, 0.5f, 0.7f, 0}, 8);
    rimGlow.sharedMaterial = mats.glow;
    rimGlow.SetSortingLayer("Light");  // drawn with the lights, so the darkness does not swallow it
    rimGlowGo.SetActive(false);

    GameObject& burstGo = Child(root, "PS_Dissolve");
    auto& burst = AddSprite(burstGo, SpriteShape::Glow, 1.4f, Color::Clear(), 12);
    burst.sharedMaterial = mats.glow;

    Child(root, "GO_Spawn_Position");

    auto& prepare = Child(root, "FB_Prepare").AddComponent<FeedbackSequence>();
    auto& fadeIn = prepare.AddStep<IndicatorColorStep>();
    fadeIn.targets = {{&indicator, 1.0f}, {&core, 1.0f}};
    fadeIn.duration = 0.6f;
    fadeIn.ease = Ease::OutSine;
    auto& slide = prepare.AddStep<RimSlideStep>(spawner.SelfRef<EnemySpawner>());
    slide.duration = 1.2f;
    slide.curve = AnimationCurve::FromEase(Ease::OutCubic);
    spawner.onPrepareFeedback = &prepare;

    auto& fire = Child(root, "FB_Fire").AddComponent<FeedbackSequence>();
    auto& pulse = fire.AddStep<ArenaPulseStep>();
    pulse.target = &indicatorGo.transform();
    pulse.peak = 1.35f;
    pulse.curve = ArenaPulseStep::PulseCurve(0.2f);
    spawner.onFireFeedback = &fire;

    auto& finish = Child(root, "FB_Destroy").AddComponent<FeedbackSequence>();
    auto& fadeOut = finish.AddStep<EnemyFadeStep>();
    fadeOut.targets = {&indicator, &core, &ring};
    fadeOut.duration = 0.4f;
    auto& shrink = finish.AddStep<ArenaPulseStep>();
    shrink.target = &indicatorGo.transform();
    shrink.peak = 0;
    shrink.curve = AnimationCurve::FromEase(Ease::InBack);
    shrink.duration = 0.4f;
    auto& flash = finish.AddStep<IndicatorColorStep>();
    flash.targets = {{&burst, 1.0f}};
    flash.startColor = {1, 1, 1, 0.9f};
    flash.endColor = {1, 1, 1, 0};
    flash.duration = 0.5f;
    auto& flashGrow = finish.AddStep<ArenaPulseStep>();
    flashGrow.target = &burstGo.transform();
    flashGrow.peak = 2.0f;
    flashGrow.curve = AnimationCurve::FromEase(Ease::OutQuad);
    flashGrow.duration = 0.5f;
    auto& remove = finish.AddStep<DestroyStep>(root.ref());
    remove.initialDelay = 0.5f;
    spawner.onDestroyFeedback = &finish;
}

}  // namespace

void RegisterEnemyPrefabs(Resources& resources) {
    auto mats = std::make_shared<EnemyMaterials>();
    auto add = [&](const std::string& name, void (*build)(GameObject&, const EnemyMaterials&)) {
        resources.AddPrefab("Enemies/" + name, Prefab{name, [mats, build](GameObject& root) {
                                                       root.layer = ENEMY_LAYER;
                                                       build(root, *mats);
                                                   }});
    };
    add("GO_Enemy_Spawner", BuildSpawner);
    add("GO_Enemy_Straight", BuildStraight);
    add("GO_Enemy_Follower", BuildFollower);
    add("GO_Enemy_Zigzag", BuildZigzag);
    add("GO_Enemy_Exploding", BuildExploding);
    add("GO_Enemy_Explosion", BuildExplosion);
    add("GO_Enemy_Splitting", BuildSplitting);
    add("GO_Enemy_Segment", BuildSegment);
}

}  // namespace lumen
