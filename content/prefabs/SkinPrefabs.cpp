/*
 * Turns each entry of the shipped look table into two templates: a particle burst that removes
 * itself and a layered UI preview. RegisterSkinPrefabs stores a closure per template, and that
 * closure calls BuildSpawnBurst or BuildLogo on the root it is given. Each closure keeps its own
 * copy of the look, while the additive material is one object shared by the bursts of every look.
 */
#include "content/prefabs/SkinPrefabs.h"

#include <cstdlib>
#include <memory>
#include <string>

#include "content/prefabs/SkinLooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/feedback/DestroyStep.h"
#include "engine/feedback/FeedbackSequence.h"
#include "engine/feedback/PlayOnStart.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/player/PlayerShieldOnStart.h"

namespace lumen {
namespace {

// Must stay above the upper bound of startLifetime (0.9 s), or the object would go while its last
// particles are still showing.
constexpr float BurstSeconds = 1.4f;

void BuildSpawnBurst(GameObject& root, const SkinLook& look, const std::shared_ptr<Material>& additive) {
    auto& ps = root.AddComponent<ParticleSystem>();
    ps.main.duration = 0.2f;
    ps.main.looping = false;
    ps.main.startLifetime = ParticleFloat::Range(0.5f, 0.9f);
    ps.main.startSpeed = ParticleFloat::Range(2.0f, 4.5f);
    ps.main.startSize = ParticleFloat::Range(0.08f, 0.2f);
    ps.main.startRotation = ParticleFloat::Range(0, 6.28f);
    ps.main.startColor = ParticleColor::TwoColors(look.body, look.trailDark);
    ps.main.maxParticles = 64;
    // Nothing is emitted over time; the particles come from the burst entry at time 0 alone.
    ps.emission.rateOverTime = 0.0f;
    ps.emission.bursts = {{0, 36, 1, 0.01f, 1}};
    ps.shape.shapeType = ParticleShapeType::Circle;
    ps.shape.radius = 0.2f;
    ps.colorOverLifetime.enabled = true;
    // White leaves the start colour untinted. The alpha keys hold full opacity for the first 40%
    // of a particle's life, then fade it to zero.
    ps.colorOverLifetime.color = Gradient({{Color::White(), 0}}, {{1, 0}, {1, 0.4f}, {0, 1}});
    ps.sizeOverLifetime.enabled = true;
    ps.sizeOverLifetime.size = AnimationCurve::FromKeys({{0, 1}, {1, 0.2f}});
    // Values 0, 1 and 2 match neither branch and keep the renderer's default shape. Ember's 3
    // gives triangles; Solar's -8 gives stars, with the sign dropped to get 8 points.
    if (look.burstSides >= 3) {
        ps.renderer.sprite.shape = SpriteShape::Polygon;
        ps.renderer.sprite.params.sides = look.burstSides;
    } else if (look.burstSides < 0) {
        ps.renderer.sprite.shape = SpriteShape::Star;
        ps.renderer.sprite.params.sides = std::abs(look.burstSides);
        ps.renderer.sprite.params.innerRatio = 0.45f;
    }
    ps.renderer.sharedMaterial = additive;
    ps.renderer.SetSortingLayer("Player");
    ps.renderer.sortingOrder = 4;

    // One burst, then the object goes.
    auto& seq = root.AddComponent<FeedbackSequence>();
    // Real time, so slowed or frozen game time does not put off the removal.
    seq.timeBase = TimeBase::Real;
    seq.AddStep<DestroyStep>(root.ref()).initialDelay = BurstSeconds;
    root.AddComponent<PlayOnStart>();
}

// Sizes a layer through its anchors alone, so it scales with the preview: a fraction of 0.62 spans
// 0.19 to 0.81 of the parent on both axes.
Image& Layer(GameObject& parent, const char* name, float fraction, SpriteShape shape, Color color) {
    GameObject& go = parent.scene().CreateObject(name, &parent);
    auto& rt = go.AddComponent<RectTransform>();
    rt.anchorMin = {0.5f - fraction * 0.5f, 0.5f - fraction * 0.5f};
    rt.anchorMax = {0.5f + fraction * 0.5f, 0.5f + fraction * 0.5f};
    rt.sizeDelta = {0, 0};
    auto& image = go.AddComponent<Image>();
    image.shape = shape;
    image.color = color;
    image.raycastTarget = false;
    return image;
}

void BuildLogo(GameObject& root, const SkinLook& look) {
    auto& rt = root.AddComponent<RectTransform>();
    rt.anchorMin = {0, 0};
    rt.anchorMax = {1, 1};
    rt.sizeDelta = {0, 0};
    // The layers are added from the largest to the smallest, so a later one never covers an
    // earlier one completely.
    Image& halo = Layer(root, "IMG_Halo", 1.0f, SpriteShape::Glow, look.body.WithAlpha(0.75f));
    halo.blend = BlendMode::Additive;
    Image& ring = Layer(root, "IMG_Trail", 0.62f, SpriteShape::Ring, look.trailLight);
    ring.params.thickness = 4;
    Layer(root, "IMG_Body", 0.36f, SpriteShape::Circle, look.body);
    Image& heart = Layer(root, "IMG_Heart", 0.28f, SpriteShape::Glow, Color{1, 1, 1, 0.85f});
    heart.blend = BlendMode::Additive;
}

}  // namespace

void RegisterSkinPrefabs(Resources& resources) {
    auto additive = Material::Additive("SkinBurst");
    for (const SkinLook& look : ShippedSkinLooks()) {
        const std::string spawn = look.SpawnPath();
        // The object name is the path after the slash: "Players/PS_Spawn_Ember" gives
        // "PS_Spawn_Ember". The look is captured by value, so the closure does not depend on the
        // loop's reference.
        resources.AddPrefab(spawn, Prefab{spawn.substr(spawn.find('/') + 1), [look, additive](GameObject& root) {
                                              BuildSpawnBurst(root, look, additive);
                                              if (look.shieldOnStart) root.AddComponent<PlayerShieldOnStart>();
                                          }});
        const std::string logo = look.LogoPath();
        resources.AddPrefab(logo, Prefab{logo.substr(logo.find('/') + 1),
                                         [look](GameObject& root) { BuildLogo(root, look); }});
    }
}

}  // namespace lumen
