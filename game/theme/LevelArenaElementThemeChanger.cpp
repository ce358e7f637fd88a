/*
 * Themes one arena object, with the object's name choosing the branch in ApplyTheme. Awake applies
 * the injected level and captures authored sizes; each level change then scales from those
 * captured sizes and starts new colour fades. The arena zone also writes its radius to the shared
 * LevelStates. The object named "GO_Arena" takes another path: AddBackground retires the old
 * effect, creates the new level's one and has ThemeBackgroundSystem colour, size and start its
 * particle systems.
 */
#include "game/theme/LevelArenaElementThemeChanger.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/di/Container.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/Light2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/timing/TweenManager.h"
#include "game/core/GameEvents.h"
#include "game/core/LevelDataModel.h"
#include "game/core/LevelStates.h"

namespace lumen {
namespace {

bool Contains(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

/// The stepped two-colour gradient of the background effects: S up to the middle, E after.
Gradient SteppedGradient(Color s, Color e) {
    Gradient g({{s, 0}, {s, 0.5f}, {e, 0.5f}, {e, 1}}, {{s.a, 0}, {e.a, 1}}, Gradient::Mode::Fixed);
    return g;
}

// Multiplies in place, so a second call on the same system would compound the rate. AddBackground
// reaches it only with a newly created effect. At rate 1.5, constants 2 and 4 become 3 and 6.
void ScaleSize(ParticleFloat& size, float r) {
    // Curves keep their authored shape: only constants follow the level's rate.
    if (size.mode == ParticleFloat::Mode::Curve) return;
    size.constantMin *= r;
    size.constantMax *= r;
}

}  // namespace

void LevelArenaElementThemeChanger::Inject(Container& container) {
    levelDataModel = container.ResolveShared<LevelDataModel>();
    levelStates = container.ResolveShared<LevelStates>();
}

void LevelArenaElementThemeChanger::Awake() {
    Listen<LevelModelChangeEvent>([this](const LevelModelChangeEvent& e) {
        // Stored before ApplyTheme runs, because AddBackground reads the member and not the
        // argument.
        levelDataModel = e.newModel;
        ApplyTheme(e.newModel, nullptr, false);
    });
    // The only call with `firstChange` true: the sizes are still the authored ones here, and a
    // later capture would take in an already scaled size.
    ApplyTheme(levelDataModel, nullptr, true);
}

void LevelArenaElementThemeChanger::FadeSprite(SpriteRenderer* sprite, Color to, float seconds) {
    if (!sprite) return;
    // Not killed by a later change: each transition runs to its own target.
    Ref<SpriteRenderer> ref = sprite->SelfRef<SpriteRenderer>();
    engine()
        .Service<TweenManager>()
        .ColorTween(sprite->color, to, seconds,
                    [ref](Color c) {
                        if (SpriteRenderer* s = ref.Get()) s->color = c;
                    })
        .SetEase(Ease::OutCirc)
        .SetUnscaled()
        .SetTarget(ref);
}

void LevelArenaElementThemeChanger::ApplyTheme(const std::shared_ptr<LevelDataModel>& newLevelModel,
                                               const LevelDataModel* /*oldDataModel*/, bool firstChange) {
    if (!newLevelModel) return;
    const LevelDataModel& m = *newLevelModel;
    const std::string& name = gameObject().name;
    const float k = m.arenaScaleRate;
    const bool dark = m.isDarkMode();
    Transform& t = transform();
    auto* sprite = GetComponent<SpriteRenderer>();
    // `captured` is the member that belongs to this object's branch. With an authored scale of 2,
    // a rate of 1.5 gives 3, and a next level at 0.5 gives 1, not 1.5.
    const auto scaled = [&](Vec2& captured, float rate) {
        if (firstChange) captured = t.localScale;
        t.localScale = captured * rate;
    };
    const auto material = [&] {
        if (!sprite) return;
        // An empty material slot leaves the sprite's present material in place.
        if (auto& mat = dark ? darkModeMaterial : lightModeMaterial) sprite->sharedMaterial = mat;
    };

    if (name == "SP_Arena_Mask") {
        scaled(ArenaMask_InitialScale, k);
        material();
        // The disc fades in half the time of the other sprites: 0.15 seconds at the default
        // duration.
        FadeSprite(sprite, m.arenaColor, transitionDuration * 0.5f);
    } else if (name == "SP_Arena_Outline") {
        scaled(ArenaOutline_InitialScale, k);
        FadeSprite(sprite, m.arenaOutlineColor, transitionDuration);
    } else if (name == "SP_Shadow") {
        scaled(ArenaShadow_InitialScale, k);
        FadeSprite(sprite, m.shadowColor, transitionDuration);
        // Shadow and under-arena mask are opposites: the shadow shows on light levels, the mask on
        // dark ones.
        if (sprite) sprite->SetEnabled(m.isLightMode());
    } else if (name == "SP_Under_Arena_Mask") {
        // Both rates apply: 1.2 and 1.5 together give 1.8 times the authored scale.
        scaled(UnderArenaMask_InitialScale, k * m.underArenaMaskScaleRate);
        material();
        FadeSprite(sprite, m.underArenaMaskColor, transitionDuration);
        if (sprite) sprite->SetEnabled(dark);
    } else if (name == "SFL_Under_Arena_Light") {
        scaled(UnderArenaLight_InitialScale, k);
        if (auto* light = GetComponent<Light2D>()) {
            light->intensity = m.underArenaLightIntensity;
            light->SetEnabled(dark);
        }
    } else if (name == "SP_Cooldown_Outline") {
        scaled(SP_CoolDown_Outline_InitialScale, k);
    } else if (name == "SP_Line_Pattern") {
        if (sprite) sprite->color = m.linePatternColor;
    } else if (name == "SP_Arena_Mask_Lines") {
        // The scale goes to the mask found among the children, while the level's rotation goes to
        // this object itself.
        if (auto* mask = gameObject().GetComponentInChildren<SpriteMask>(true)) {
            Transform& mt = mask->transform();
            if (firstChange) ArenaLineMask_InitialScale = mt.localScale;
            mt.localScale = ArenaLineMask_InitialScale * k;
        }
        for (SpriteRenderer* line : gameObject().GetComponentsInChildren<SpriteRenderer>(false))
            line->color = m.arenaLinesMaskColor;
        t.localRotation = m.arenaLinesMaskRotate;
    } else if (name == "PS_Arena_Alive") {
        if (auto* ps = GetComponent<ParticleSystem>()) ps->main.startColor = m.aliveParticleColor;
    } else if (name == "GO_Arena_Zone") {
        if (auto* zone = GetComponent<CircleCollider2D>()) {
            if (firstChange) ArenaCollider_InitialRadius = zone->radius;
            // An authored radius of 4 at rate 1.25 becomes 5. It must be set before WorldRadius is
            // read below, or LevelStates would get the previous level's radius.
            zone->radius = k * ArenaCollider_InitialRadius;
            if (levelStates) levelStates->arenaRadius = zone->WorldRadius();
        }
    } else if (name == "GO_Arena") {
        AddBackground();
    }
}

Routine LevelArenaElementThemeChanger::DestroyLater(Ref<GameObject> old, float seconds) {
    co_await WaitRealtime(seconds);
    // The object may have been destroyed during the wait, so the Ref is resolved only now.
    if (GameObject* go = old.Get()) scene().Destroy(*go);
}

void LevelArenaElementThemeChanger::AddBackground() {
    Scene& s = scene();
    if (GameObject* old = s.Find(BACKGROUND_NAME)) {
        // Renamed so that the next search for the background name finds the new effect and not
        // this one, which stays in the scene until its delay is over.
        old->name = OLD_BACKGROUND_NAME;
        old->transform().SetParent(nullptr, true);
        for (ParticleSystem* ps : old->GetComponentsInChildren<ParticleSystem>(true)) ps->Stop();
        // Stopped systems emit no more; what is on screen fades out before the object goes.
        StartRoutine(DestroyLater(old->ref(), OLD_BACKGROUND_SECONDS));
    }
    // Checked after the old effect is retired, so a level that names no effect ends up with none.
    if (!levelDataModel || levelDataModel->backgroundParticleEffectPrefab.empty()) return;
    const LevelDataModel& m = *levelDataModel;
    const Prefab* prefab = engine().resources().GetPrefab(m.backgroundParticleEffectPrefab);
    if (!prefab) {
        Log::Warning("Background effect template not found: " + m.backgroundParticleEffectPrefab);
        return;
    }
    GameObject& effect = s.Instantiate(*prefab);
    // Kept before the rename, since ThemeBackgroundSystem chooses the colouring by the template's
    // name.
    const std::string instanceName = effect.name;
    effect.name = BACKGROUND_NAME;
    effect.transform().localPosition = {0, 0};
    effect.transform().localScale = {1, 1};
    for (ParticleSystem* ps : effect.GetComponentsInChildren<ParticleSystem>(false))
        ThemeBackgroundSystem(*ps, instanceName, m.backgroundEffectStartColor, m.backgroundEffectEndColor);
}

void LevelArenaElementThemeChanger::ThemeBackgroundSystem(ParticleSystem& ps, const std::string& instanceName,
                                                          Color start, Color end) {
    // Needs a stored level; AddBackground has checked for one before calling.
    const LevelDataModel& m = *levelDataModel;
    Random& rng = engine().random();
    auto& main = ps.main;
    // The first matching name part wins, and a name that matches none falls to the last branch.
    if (Contains(instanceName, "Circle_Dash") || Contains(instanceName, "Circle_Wave")) {
        main.startColor = ParticleColor::FromGradient(SteppedGradient(start, end), true);
    } else if (Contains(instanceName, "Square_Lines")) {
        main.startColor = ParticleColor::TwoColors(start, end);
    } else if (Contains(instanceName, "Squares")) {
        main.startColor = ParticleColor::FromGradient(SteppedGradient(start, end), true);
        // Allows one or two particles at a time, with an even chance of each.
        main.maxParticles = rng.Value() < 0.5f ? 1 : 2;
    } else if (Contains(instanceName, "Ruby")) {
        main.startColor = Contains(ps.gameObject().name, "Parent") ? start : end;
    } else {
        // Drawn separately for each particle system, so the systems of one effect can differ in
        // colour.
        main.startColor = rng.Value() < 0.5f ? start : end;
    }
    const float r = m.backgroundPSScaleRate;
    if (main.startSize3D) {
        ScaleSize(main.startSizeX, r);
        ScaleSize(main.startSizeY, r);
    } else {
        ScaleSize(main.startSize, r);
    }
    const float speed = main.simulationSpeed;
    // Raises the authored speed by up to half: at speed 2, a draw of 0 keeps 2 and a draw of 0.5
    // gives 2.5.
    main.simulationSpeed = speed + (1.5f * speed - speed) * rng.Value();
    // Played last, once colour, size and speed are set.
    ps.Play();
}

}  // namespace lumen
