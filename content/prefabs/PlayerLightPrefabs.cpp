#include "content/prefabs/PlayerLightPrefabs.h"

#include <algorithm>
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
#include "engine/render/Light2D.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "game/player/visuals/PlayerLightVision.h"

namespace lumen {
namespace {

// A disc of radius 2.3 covers a third of the standard arena (radius 4): enough to read what
// comes, small enough that the dark still matters. The level's playerLightScaleRate scales it.
constexpr float VisionRadius = 2.3f;
constexpr float LightIntensity = 1.35f;
constexpr float GlowAlpha = 0.09f;

FeedbackSequence& Sequence(GameObject& root, const char* name) {
    GameObject& go = root.scene().CreateObject(name, &root);
    auto& fb = go.AddComponent<FeedbackSequence>();
    fb.timeBase = TimeBase::Real;  // the light comes and goes while game time is slowed or frozen
    return fb;
}

void BuildLight(GameObject& root, Color lightColor, const std::shared_ptr<Material>& additive) {
    root.tag = "Player Vision";
    // A body of its own: the light's contacts go to the light, never to the player it follows.
    root.AddComponent<Rigidbody2D>().bodyType = RigidbodyType2D::Kinematic;
    auto& vision = root.AddComponent<CircleCollider2D>();
    vision.isTrigger = true;
    vision.radius = VisionRadius;

    auto& light = root.AddComponent<Light2D>();
    light.lightType = Light2DType::Point;
    light.color = lightColor;
    light.intensity = LightIntensity;
    light.innerRadius = VisionRadius * 0.45f;
    light.outerRadius = VisionRadius;
    light.falloffIntensity = 0.1f;
    light.shadowIntensity = 0.85f;

    auto& glow = root.AddComponent<SpriteRenderer>();
    glow.shape = SpriteShape::Glow;
    glow.size = {VisionRadius * 2, VisionRadius * 2};
    glow.color = lightColor.WithAlpha(GlowAlpha);
    glow.sharedMaterial = additive;
    glow.SetSortingLayer("Light");

    auto& owner = root.AddComponent<PlayerLightVision>();
    Transform* t = &root.transform();
    Light2D* lightRef = &light;
    SpriteRenderer* glowRef = &glow;
    PlayerLightVision* visionRef = &owner;

    // Grow-in: the step runs from −scale (set by PlayerLightVision) to 0 on top of the full scale,
    // so the disc opens from nothing; the light and glow come back to full strength with it.
    FeedbackSequence& onStart = Sequence(root, "FB_Light_Start");
    auto& grow = onStart.AddStep<FloatPropertyStep>();
    grow.label = "Scale";
    grow.duration = 0.6f;
    grow.curve = AnimationCurve::FromEase(Ease::OutBack);
    grow.remapZero = -1;
    grow.remapOne = 0;
    grow.setter = [t, visionRef, lightRef, glowRef](float v) {
        const float full = PlayerLightVision::ScaleFor(visionRef->levelDataModel.get());
        const float s = std::max(0.0f, full + v);
        t->localScale = {s, s};
        lightRef->intensity = LightIntensity;
        glowRef->color.a = GlowAlpha;
    };
    owner.onStart = &onStart;

    // Fade-out: the light dims to nothing and narrows a little where the player was.
    FeedbackSequence& onDestroy = Sequence(root, "FB_Light_Destroy");
    auto& fade = onDestroy.AddStep<FloatPropertyStep>();
    fade.label = "Fade";
    fade.duration = 0.8f;
    fade.curve = AnimationCurve::FromEase(Ease::InOutSine);
    fade.setter = [t, visionRef, lightRef, glowRef](float v) {
        const float s = PlayerLightVision::ScaleFor(visionRef->levelDataModel.get()) * (1.0f - 0.35f * v);
        t->localScale = {s, s};
        lightRef->intensity = LightIntensity * (1.0f - v);
        glowRef->color.a = GlowAlpha * (1.0f - v);
    };
    owner.onDestroy = &onDestroy;
}

}  // namespace

void RegisterPlayerLightPrefabs(Resources& resources) {
    auto additive = Material::Additive("PlayerLightGlow");
    const auto add = [&](const std::string& path, Color color) {
        resources.AddPrefab(path, Prefab{path.substr(path.find('/') + 1), [additive, color](GameObject& root) {
                                             BuildLight(root, color, additive);
                                         }});
    };
    const auto& looks = ShippedSkinLooks();
    add(PlayerLightPrefabPaths::LIGHT, looks.front().light);
    for (const SkinLook& look : looks) add(look.LightPath(), look.light);
}

}  // namespace lumen
