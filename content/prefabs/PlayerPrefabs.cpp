#include "content/prefabs/PlayerPrefabs.h"

#include <memory>
#include <string>

#include "content/prefabs/SkinLooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/feedback/FeedbackSequence.h"
#include "engine/feedback/FloatPropertyStep.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "game/player/Player.h"
#include "game/player/PlayerGlow.h"
#include "game/player/PlayerSpawner.h"
#include "game/player/visuals/EchoTrailEffect.h"
#include "game/player/visuals/TrailEffect.h"

namespace lumen {
namespace {

constexpr const char* PlayerLayer = "Player";

constexpr float BodyRadius = 0.22f;  ///< collider radius, world units

// Shared by every body built from these templates.
struct PlayerMaterials {
    std::shared_ptr<Material> light = std::make_shared<Material>("PlayerLight");
    std::shared_ptr<Material> dark = Material::Additive("PlayerDark");
};

SpriteRenderer& AddSprite(GameObject& go, SpriteShape shape, float size, Color color, int order) {
    auto& sr = go.AddComponent<SpriteRenderer>();
    sr.shape = shape;
    sr.size = {size, size};
    sr.color = color;
    sr.SetSortingLayer(PlayerLayer);
    sr.sortingOrder = order;
    return sr;
}

/// A sequence in real time with one float step from 0 to 1 over `seconds`.
FloatPropertyStep& OneStepSequence(GameObject& root, const char* name, float seconds, Ease ease,
                                   FeedbackSequence*& out) {
    GameObject& go = root.scene().CreateObject(name, &root);
    auto& fb = go.AddComponent<FeedbackSequence>();
    fb.timeBase = TimeBase::Real;  // death and hiding play out while game time is slowed or frozen
    auto& step = fb.AddStep<FloatPropertyStep>();
    step.duration = seconds;
    step.curve = AnimationCurve::FromEase(ease);
    out = &fb;
    return step;
}

// Body: collider and kinematic body on the root with the coloured core sprite (the Player's
// spMask); a white-hot heart above it and a breathing halo below it that take the core's colour.
void BuildBody(GameObject& root, const SkinLook& look, const PlayerMaterials& mats) {
    const float radius = BodyRadius;
    auto& rb = root.AddComponent<Rigidbody2D>();
    rb.bodyType = RigidbodyType2D::Kinematic;
    auto& collider = root.AddComponent<CircleCollider2D>();
    collider.radius = radius;

    auto& core = AddSprite(root, SpriteShape::Circle, radius * 2.0f, look.body, 2);
    core.sharedMaterial = mats.light;

    GameObject& heartGo = root.scene().CreateObject("SP_Player_Heart", &root);
    auto& heart = AddSprite(heartGo, SpriteShape::Glow, radius * 1.5f, {1, 1, 1, 0.85f}, 3);
    heart.sharedMaterial = mats.dark;

    GameObject& glowGo = root.scene().CreateObject("SP_Player_Glow", &root);
    AddSprite(glowGo, SpriteShape::Glow, radius * 7.0f, look.body, 1);
    auto& halo = glowGo.AddComponent<PlayerGlow>();
    halo.source = &core;

    // A short ribbon under the halo, and echo dots of the core (their own object: the echo
    // producer removes its object when the player dies).
    auto& trail = root.AddComponent<TrailRenderer>();
    trail.time = 0.3f;
    trail.widthMultiplier = radius * 1.2f;
    trail.widthCurve = AnimationCurve::FromKeys({{0, 1}, {1, 0}});
    trail.minVertexDistance = 0.08f;
    trail.useUnscaledTime = true;  // the body moves in real time
    trail.sharedMaterial = mats.light;
    trail.SetSortingLayer(PlayerLayer);
    trail.sortingOrder = 0;
    auto& trailEffect = root.AddComponent<TrailEffect>();
    trailEffect.darkModeColor = look.trailDark;
    trailEffect.lightModeColor = look.trailLight;
    trailEffect.lightModeDarkColor = look.trailLightDark;
    auto& echo = root.scene().CreateObject("FX_Player_Echo", &root).AddComponent<EchoTrailEffect>();
    echo.targetSprite = &core;

    auto& player = root.AddComponent<Player>();
    player.spMask = &core;
    player.defaultMaterial = mats.light;
    player.darkModeMaterial = mats.dark;

    // Death: the body swells and fades out (the halo follows the core's alpha).
    Transform* body = &root.transform();
    auto& dissolve = OneStepSequence(root, "FB_Player_Dissolve", 0.45f, Ease::OutCubic, player.dissolveFB);
    dissolve.setter = [body, &core, &heart](float v) {
        const float s = 1.0f + 1.6f * v;
        body->localScale = {s, s};
        core.color.a = 1.0f - v;
        heart.color.a = 0.85f * (1.0f - v);
    };

    // Hiding: the body shrinks away.
    auto& hiding = OneStepSequence(root, "FB_Player_Hiding", 0.35f, Ease::InBack, player.hidingFB);
    hiding.setter = [body](float v) {
        const float s = 1.0f - v;
        body->localScale = {s, s};
    };
}

}  // namespace

void RegisterPlayerPrefabs(Resources& resources) {
    auto mats = std::make_shared<PlayerMaterials>();
    for (const SkinLook& look : ShippedSkinLooks()) {
        const std::string path = look.BodyPath();
        const std::string name = path.substr(path.find('/') + 1);
        resources.AddPrefab(path, Prefab{name, [look, mats](GameObject& root) { BuildBody(root, look, *mats); }});
    }
}

GameObject& BuildPlayerSpawner(Scene& scene, Vec2 position) {
    GameObject* spawner = nullptr;
    scene.Build([&](Scene& s) {
        spawner = &s.CreateObject("GO_Player_Spawner");
        spawner->transform().localPosition = position;
        spawner->AddComponent<PlayerSpawner>();
    });
    return *spawner;
}

}  // namespace lumen
