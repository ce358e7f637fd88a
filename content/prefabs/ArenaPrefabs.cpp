/*
 * Builds the play field and the particle effects behind it entirely in code.
 * RegisterBackgroundEffectPrefabs pairs resource paths with builder functions, and each builder
 * starts from one common particle setup before choosing its own motion, sizes and sprite.
 * BuildThemedArena works directly on a scene instead: it creates a root, hangs the elements under
 * it and derives most sizes from a single radius. Small helpers attach the theme changer and the
 * sprite, so colours are left to the theming. Draw order comes from the sorting layer plus an
 * order number, and these have to stay consistent across the elements.
 */
#include "content/prefabs/ArenaPrefabs.h"

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/Light2D.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "game/theme/EdgeColliderFromCollider.h"
#include "game/theme/LevelArenaElementThemeChanger.h"

namespace lumen {
namespace {

constexpr const char* BackgroundLayer = "Background";
constexpr int BackgroundOrder = -10;  // under every arena element

// The member initialisers make two new materials for every instance. BuildThemedArena therefore
// creates one instance and passes it to every Themed call, so all elements of an arena refer to
// the same pair.
struct ArenaMaterials {
    std::shared_ptr<Material> light = std::make_shared<Material>("ArenaLight");
    // Both opaque: the disc must hide the glow under it in dark levels too.
    std::shared_ptr<Material> dark = std::make_shared<Material>("ArenaDark");
};

LevelArenaElementThemeChanger& Themed(GameObject& go, const ArenaMaterials& mats) {
    auto& changer = go.AddComponent<LevelArenaElementThemeChanger>();
    changer.lightModeMaterial = mats.light;
    changer.darkModeMaterial = mats.dark;
    return changer;
}

// Uses the diameter for both width and height. Sprites with other proportions, such as the
// stripes, set up their renderer by hand. The returned reference is for shape parameters that only
// some callers need.
SpriteRenderer& Sprite(GameObject& go, SpriteShape shape, float diameter, const char* layer, int order) {
    auto& sr = go.AddComponent<SpriteRenderer>();
    sr.shape = shape;
    sr.size = {diameter, diameter};
    sr.SetSortingLayer(layer);
    sr.sortingOrder = order;
    return sr;
}

// For elements that need a theme changer of their own. The stripes and their mask call
// CreateObject directly and so get none.
GameObject& Element(Scene& scene, GameObject& arena, const char* name, const ArenaMaterials& mats) {
    GameObject& go = scene.CreateObject(name, &arena);
    Themed(go, mats);
    return go;
}

// ---- background effects --------------------------------------------------------------------

ParticleSystem& Background(GameObject& go, int maxParticles, float rate, float lifetimeMin, float lifetimeMax) {
    auto& ps = go.AddComponent<ParticleSystem>();
    ps.main.playOnAwake = false;  // the theming colours it first, then plays it
    ps.main.duration = 6;
    ps.main.startLifetime = ParticleFloat::Range(lifetimeMin, lifetimeMax);
    // Caps the live count. Rate times lifetime tells whether the cap matters: the dashes reach 1.6
    // × 6 to 9 s, about 10 to 14, against a cap of 14, while the large squares would reach at
    // least 0.25 × 10 = 2.5 and are held at 2.
    ps.main.maxParticles = maxParticles;
    ps.emission.rateOverTime = rate;
    ps.shape.shapeType = ParticleShapeType::Circle;
    ps.colorOverLifetime.enabled = true;  // fade in and out, never pop
    // Alpha keys are value first, then time as a share of the lifetime. A particle living 10 s is
    // fully visible from 2.5 s to 7 s and gone at 10 s.
    ps.colorOverLifetime.color = Gradient({{Color::White(), 0}}, {{0, 0}, {1, 0.25f}, {1, 0.7f}, {0, 1}});
    ps.renderer.SetSortingLayer(BackgroundLayer);
    ps.renderer.sortingOrder = BackgroundOrder;
    return ps;
}

void BuildCircleDash(GameObject& root) {
    // Broken rings turning slowly in the far field.
    auto& ps = Background(root, 14, 1.6f, 6, 9);
    ps.main.startSpeed = ParticleFloat::Range(0.05f, 0.2f);
    ps.main.startSize = ParticleFloat::Range(1.6f, 4.2f);
    // In radians: 6.28 is a full turn, so a ring may start at any angle.
    ps.main.startRotation = ParticleFloat::Range(0, 6.28f);
    ps.emission.bursts = {{0, 8, 1, 0.01f, 1}};
    ps.shape.radius = 11;
    ps.shape.radiusThickness = 0.6f;
    ps.rotationOverLifetime.enabled = true;
    ps.rotationOverLifetime.angularVelocity = ParticleFloat::Range(-0.25f, 0.25f);
    ps.renderer.sprite.shape = SpriteShape::ArcRing;
    ps.renderer.sprite.params.thickness = 0.05f;
    ps.renderer.sprite.params.arc1 = 70;
    ps.renderer.sprite.params.arc2 = 70;
}

void BuildCircleWave(GameObject& root) {
    // Rings that swell out from behind the arena like ripples.
    auto& ps = Background(root, 8, 0.5f, 7, 7);
    ps.main.startSpeed = 0.0f;
    ps.main.startSize = 8.0f;
    ps.emission.bursts = {{0, 1, 1, 0.01f, 1}};
    // Practically a point, and the start speed is zero, so successive rings stay concentric.
    ps.shape.radius = 0.01f;
    ps.sizeOverLifetime.enabled = true;
    // Keys here are time first, then value, the reverse of the alpha keys in Background. The value
    // multiplies the start size, so a ring grows from 8 to 25.6 units over its 7 s.
    ps.sizeOverLifetime.size = AnimationCurve::FromKeys({{0, 1}, {1, 3.2f}});
    ps.renderer.sprite.shape = SpriteShape::Ring;
    ps.renderer.sprite.params.thickness = 0.012f;
}

void BuildSquareLines(GameObject& root) {
    // Long thin bars drifting sideways across the sky.
    auto& ps = Background(root, 40, 4, 5, 8);
    ps.main.startSpeed = 0.0f;
    // Lets width and height be drawn separately. With one common size the bars would lose their
    // long, thin form.
    ps.main.startSize3D = true;
    ps.main.startSizeX = ParticleFloat::Range(2.0f, 5.0f);
    ps.main.startSizeY = ParticleFloat::Range(0.05f, 0.12f);
    ps.emission.bursts = {{0, 16, 1, 0.01f, 1}};
    ps.shape.radius = 10;
    ps.velocityOverLifetime.enabled = true;
    // The only motion, as the start speed is zero. All bars move the same way, and one living 8 s
    // covers 2.8 units.
    ps.velocityOverLifetime.linear = {0.35f, 0};
    ps.renderer.sprite.shape = SpriteShape::RoundedRect;
    ps.renderer.sprite.params.cornerRadius = 0.04f;
}

void BuildSquares(GameObject& root) {
    // One or two large squares turning beside the arena (the theming sets how many).
    auto& ps = Background(root, 2, 0.25f, 10, 14);
    ps.main.startSpeed = 0.0f;
    ps.main.startSize = ParticleFloat::Range(7.0f, 10.0f);
    // A quarter turn is enough variety, because a square looks the same after every 90 degrees.
    ps.main.startRotation = ParticleFloat::Range(0, 1.57f);
    ps.emission.bursts = {{0, 2, 1, 0.01f, 1}};
    ps.shape.radius = 8;
    ps.shape.radiusThickness = 0.3f;  // out beside the arena, where they show
    ps.rotationOverLifetime.enabled = true;
    ps.rotationOverLifetime.angularVelocity = ParticleFloat::Range(-0.08f, 0.08f);
    ps.renderer.sprite.shape = SpriteShape::RoundedRect;
    ps.renderer.sprite.params.cornerRadius = 0.6f;
}

// Needs two particle systems, since the stones and the dust differ in shape, size and rate. Both
// sit on child objects, so unlike with the other builders the root has no ParticleSystem itself
// and a search must include its children.
void BuildRuby(GameObject& root) {
    // Gems: large faceted stones in the start colour, a dust of small ones in the end colour.
    GameObject& parent = root.scene().CreateObject("PS_Ruby_Parent", &root);
    auto& gems = Background(parent, 10, 1, 6, 9);
    gems.main.startSpeed = ParticleFloat::Range(0.05f, 0.15f);
    gems.main.startSize = ParticleFloat::Range(0.6f, 1.4f);
    gems.main.startRotation = ParticleFloat::Range(0, 6.28f);
    gems.emission.bursts = {{0, 6, 1, 0.01f, 1}};
    gems.shape.radius = 10;
    gems.shape.radiusThickness = 0.5f;
    gems.renderer.sprite.shape = SpriteShape::Polygon;
    gems.renderer.sprite.params.sides = 6;
    GameObject& dust = root.scene().CreateObject("PS_Ruby_Dust", &root);
    auto& sparks = Background(dust, 60, 6, 4, 7);
    sparks.main.startSpeed = ParticleFloat::Range(0.1f, 0.3f);
    sparks.main.startSize = ParticleFloat::Range(0.08f, 0.2f);
    sparks.emission.bursts = {{0, 30, 1, 0.01f, 1}};
    sparks.shape.radius = 11;
    sparks.renderer.sprite.shape = SpriteShape::Polygon;
    sparks.renderer.sprite.params.sides = 4;
}

}  // namespace

void RegisterBackgroundEffectPrefabs(Resources& resources) {
    const std::pair<const char*, void (*)(GameObject&)> effects[] = {
        {BackgroundEffectPaths::CIRCLE_DASH, BuildCircleDash},   {BackgroundEffectPaths::CIRCLE_WAVE, BuildCircleWave},
        {BackgroundEffectPaths::SQUARE_LINES, BuildSquareLines}, {BackgroundEffectPaths::SQUARES, BuildSquares},
        {BackgroundEffectPaths::RUBY, BuildRuby},
    };
    for (const auto& [path, build] : effects) {
        const std::string p = path;
        // The object name is the path after its first slash: in "Background/PS_Ruby" the slash is
        // at index 10, so the name starts at 11 and is "PS_Ruby". Without a slash, npos + 1 wraps
        // to 0 and the whole path becomes the name.
        resources.AddPrefab(p, Prefab{p.substr(p.find('/') + 1), build});
    }
}

// Most measures scale with the radius, but the shadow offset, the outline margins and the particle
// sizes are fixed, so they weigh more on a small arena. With radius 3, d is 6, the trigger reaches
// 3 and the light fades out at 4.8.
void BuildThemedArena(Scene& scene, float radius) {
    auto mats = std::make_shared<ArenaMaterials>();
    const float d = radius * 2;
    scene.Build([&](Scene& s) {
        // The root starts the background effect, which lives at the scene root, not under it.
        GameObject* root = &s.CreateObject("GO_Arena");
        Themed(*root, *mats);

        GameObject& zone = Element(s, *root, "GO_Arena_Zone", *mats);
        zone.tag = "Arena";
        auto& trigger = zone.AddComponent<CircleCollider2D>();
        trigger.radius = radius;
        // A trigger only reports overlaps, so this circle doesn't push bodies back at the rim.
        trigger.isTrigger = true;
        zone.AddComponent<EdgeColliderFromCollider>();

        // Dark levels: a coloured glow under the disc and a light that lifts it out of the night.
        auto& under = Sprite(Element(s, *root, "SP_Under_Arena_Mask", *mats), SpriteShape::Glow, d * 1.45f,
                             BackgroundLayer, 0);
        under.params.softness = 1;
        auto& light = Element(s, *root, "SFL_Under_Arena_Light", *mats).AddComponent<Light2D>();
        light.lightType = Light2DType::Point;
        light.innerRadius = radius * 0.6f;
        light.outerRadius = radius * 1.6f;
        light.falloffIntensity = 0.6f;
        light.color = {0.3f, 0.36f, 0.5f};  // a lift for the rim and what is near it, not a floodlight
        light.shadowIntensity = 0;

        // Light levels: a soft shadow a little below the disc.
        GameObject& shadowGo = Element(s, *root, "SP_Shadow", *mats);
        shadowGo.transform().localPosition = {0, -0.22f};
        // Order 1 lies over the glow at 0, and both lie over the particle effects at -10. With
        // radius 3 the shadow's own radius is 3.36; shifted down by 0.22 it shows 0.58 below the
        // disc but just 0.14 above it.
        auto& shadow = Sprite(shadowGo, SpriteShape::Glow, d * 1.12f, BackgroundLayer, 1);
        shadow.params.softness = 3;

        Sprite(Element(s, *root, "SP_Arena_Mask", *mats), SpriteShape::Circle, d, "Arena", 0);

        // This size is a diameter, so the ring sits at 0.6 of the arena's radius.
        auto& pattern = Sprite(Element(s, *root, "SP_Line_Pattern", *mats), SpriteShape::Ring, radius * 1.2f, "Arena", 1);
        pattern.params.thickness = 0.02f;

        // Diagonal stripes kept inside the disc by a mask; the level turns them.
        GameObject& lines = Element(s, *root, "SP_Arena_Mask_Lines", *mats);
        GameObject& maskGo = s.CreateObject("SM_Arena_Lines_Mask", &lines);
        auto& mask = maskGo.AddComponent<SpriteMask>();
        mask.shape = SpriteShape::Circle;
        mask.size = {d, d};
        // Longer and wider than the disc: the mask grows with the level's scale, the stripes do not.
        for (int i = -12; i <= 12; ++i) {
            // Gives 25 upright stripes, 0.16 radius apart, the outermost at 1.92 radius; their
            // slant comes from turning the parent. The mask can thus grow to nearly twice the disc
            // before the pattern runs out at the sides.
            GameObject& stripe = s.CreateObject("SP_Arena_Line", &lines);
            stripe.transform().localPosition = {static_cast<float>(i) * radius * 0.16f, 0};
            auto& sr = stripe.AddComponent<SpriteRenderer>();
            sr.shape = SpriteShape::Rect;
            sr.size = {radius * 0.025f, d * 2};
            sr.SetSortingLayer("Arena");
            sr.sortingOrder = 1;
            // Without this the stripes, twice as long as the disc is wide, would show beyond the
            // rim.
            sr.maskInteraction = MaskInteraction::VisibleInsideMask;
        }

        // The margin is added to the diameter, so the rim reaches 0.06 past the disc on each side,
        // and the cooldown ring 0.25.
        auto& rim = Sprite(Element(s, *root, "SP_Arena_Outline", *mats), SpriteShape::Ring, d + 0.12f, "Arena", 2);
        rim.params.thickness = 0.07f;
        auto& cooldown = Sprite(Element(s, *root, "SP_Cooldown_Outline", *mats), SpriteShape::Ring, d + 0.5f, "Arena", 2);
        cooldown.params.thickness = 0.015f;
        cooldown.color = Color::White().WithAlpha(0.12f);

        GameObject& aliveGo = Element(s, *root, "PS_Arena_Alive", *mats);
        auto& alive = aliveGo.AddComponent<ParticleSystem>();
        alive.main.startLifetime = ParticleFloat::Range(2, 4);
        alive.main.startSpeed = ParticleFloat::Range(0.05f, 0.25f);
        alive.main.startSize = ParticleFloat::Range(0.03f, 0.08f);
        alive.main.maxParticles = 80;
        // At 10 per second and 2 to 4 s of life, 20 to 40 particles are alive, well below the cap
        // of 80.
        alive.emission.rateOverTime = 10;
        alive.shape.shapeType = ParticleShapeType::Circle;
        alive.shape.radius = radius * 0.95f;
        alive.colorOverLifetime.enabled = true;
        alive.colorOverLifetime.color = Gradient({{Color::White(), 0}}, {{0, 0}, {0.7f, 0.3f}, {0, 1}});
        alive.renderer.SetSortingLayer("Arena");
        alive.renderer.sortingOrder = 1;
    });
}

}  // namespace lumen
