/*
 * Runs a real-time timer whose accepted ticks, after a delay, each build one independent copy of
 * the target sprite. Two tweens then shrink and fade the copy, and the end of the fade destroys
 * it. Theme changes only set the colour that later dots start with. The player's death or hiding
 * ends the timer here, while dots already drawn remove themselves through their own
 * EchoListenPlayer.
 */
#include "game/player/visuals/EchoTrailEffect.h"

#include <exception>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/di/Container.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/timing/Rx.h"
#include "engine/timing/TweenManager.h"
#include "game/core/GameEvents.h"
#include "game/core/LevelDataModel.h"
#include "game/core/LevelStates.h"
#include "game/player/visuals/EchoListenPlayer.h"

namespace lumen {

void EchoTrailEffect::Inject(Container& container) {
    levelStates = container.ResolveShared<LevelStates>();
    levelDataModel = container.ResolveShared<LevelDataModel>();
}

void EchoTrailEffect::Awake() {
    _disposables.BindTo(*this);
    Listen<PlayerDeadEvent>([this](const PlayerDeadEvent&) { Release(); });
    Listen<PlayerHideEvent>([this](const PlayerHideEvent&) { Release(); });
    Listen<LevelModelChangeEvent>([this](const LevelModelChangeEvent& e) {
        levelDataModel = e.newModel;
        Invoke("ApplyLevelTheme", [this] { ApplyLevelTheme(); }, ReThemeDelay);
    });
}

void EchoTrailEffect::Start() {
    ApplyLevelTheme();
    // Real time throughout, so slowed or frozen game time does not bunch the dots up.
    _disposables.Add(Interval(engine(), intervalSpawn, TimeBase::Real)
                         .Where([this] { return AcceptsTick(); })
                         .Delay(DrawDelay, TimeBase::Real)
                         .Subscribe([this](int64_t) { DrawEcho(); }));
}

bool EchoTrailEffect::AcceptsTick() const { return enable && levelStates && levelStates->IsGamePlaying(); }

void EchoTrailEffect::ApplyLevelTheme() {
    if (levelDataModel && levelDataModel->isDarkMode()) {
        echoColorDefault = {1, 1, 1, 0.8f};
    } else if (targetSprite) {
        // Sampled once, so a later change of the sprite's colour does not reach new dots until the
        // theme is applied again. With no target sprite the previous colour stays.
        echoColorDefault = targetSprite->color.WithAlpha(0.6f);
    }
}

GameObject* EchoTrailEffect::DrawEcho() {
    // A dot is decoration: whatever goes wrong costs that dot only.
    try {
        return BuildDot();
    } catch (const std::exception& e) {
        Log::Warning(std::string("EchoTrailEffect: dot not drawn: ") + e.what());
    } catch (...) {
        Log::Warning("EchoTrailEffect: dot not drawn");
    }
    return nullptr;
}

GameObject* EchoTrailEffect::BuildDot() {
    if (!targetSprite || targetSprite->IsDestroyed()) return nullptr;
    // Created without a parent, so the dot stays where it was drawn while the player moves on.
    GameObject& dot = scene().CreateObject(ECHO_EFFECT_NAME);
    dot.AddComponent<EchoListenPlayer>();
    auto& sr = dot.AddComponent<SpriteRenderer>();
    sr.shape = targetSprite->shape;
    sr.icon = targetSprite->icon;
    sr.size = targetSprite->size;
    sr.params = targetSprite->params;
    sr.texture = targetSprite->texture;
    sr.uv = targetSprite->uv;
    sr.flipX = targetSprite->flipX;
    sr.flipY = targetSprite->flipY;
    sr.sharedMaterial = targetSprite->sharedMaterial;
    sr.color = echoColorDefault;
    sr.SetSortingLayer("Player");
    sr.sortingOrder = -1;

    Transform& t = dot.transform();
    // Position and rotation come from the sprite, but its scale does not: a dot starts at
    // defaultScale whatever the player's scale is.
    t.SetPosition(targetSprite->transform().position());
    t.SetRotation(targetSprite->transform().rotation());
    t.localScale = {defaultScale, defaultScale};

    auto& tweens = engine().Service<TweenManager>();
    const Ref<GameObject> ref = dot.ref();
    // With defaultScale 1 a dot shrinks to 0.3 rather than to nothing; the fade to alpha 0 over
    // the same time is what makes it vanish.
    const float end = defaultScale * 0.3f;
    tweens.Vec2Tween(t.localScale, {end, end}, timeRemove, [&t](Vec2 v) { t.localScale = v; })
        .SetEase(ease)
        .SetUnscaled()
        .SetTarget(ref);
    SpriteRenderer* renderer = &sr;
    Scene* owner = &scene();
    tweens.FloatTween(sr.color.a, 0, timeRemove, [renderer](float a) { renderer->color.a = a; })
        .SetEase(ease)
        .SetUnscaled()
        .SetTarget(ref)
        .OnComplete([owner, ref] {
            // EchoListenPlayer may have destroyed the dot before the fade ends, so it is looked up
            // through the Ref and not destroyed a second time.
            if (GameObject* go = ref.Get(); go && !go->IsDestroyed()) owner->Destroy(*go);
        });
    return &dot;
}

// The timer chain is disposed before the object goes, since its callbacks use this component.
void EchoTrailEffect::Release() {
    enable = false;
    _disposables.Dispose();
    scene().Destroy(gameObject());
}

}  // namespace lumen
