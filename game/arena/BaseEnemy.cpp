/*
 * Carries an enemy from launch to death, with flight along its up vector and a look that follows
 * its contacts. StartMoving prepares the first frame, starts the growth tween, turns the enemy and
 * wakes Update, which then moves it each step. Trigger contacts record whether it is in the arena
 * and in the player's light, and restyle the sprites to match. Dissolve sets isDead, which the
 * contact handlers and event listeners check first, so a dying enemy no longer reacts.
 */
#include "game/arena/BaseEnemy.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/di/Container.h"
#include "engine/feedback/FeedbackSequence.h"
#include "engine/physics/Collider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/timing/TweenManager.h"
#include "game/arena/FollowPlayer.h"
#include "game/core/GameEvents.h"
#include "game/core/LevelDataModel.h"
#include "game/core/LevelStates.h"

namespace lumen {

void BaseEnemy::Inject(Container& container) {
    levelDataModel = container.ResolveShared<LevelDataModel>();
    levelStates = container.Resolve<LevelStates>();
}

void BaseEnemy::Awake() {
    gameObject().tag = "Enemy";
    // Must be read before EnsureFirstFrame shrinks the object; read later, the half size would
    // pass for the full one.
    defaultScaleRate = transform().localScale;
    if (!spMask) spMask = GetComponent<SpriteRenderer>();
    Listen<ClearEnemyOnArenaEvent>([this](const ClearEnemyOnArenaEvent&) {
        // An enemy that is still outside the arena survives the clearing and is not counted as a
        // kill.
        if (isDead || !enterArena) return;
        MyAchievementEvent::Trigger(bus(), AchievementConstants::PLAYER_KILL_ENEMY, 1);
        Dissolve();
    });
    Listen<LevelModelChangeEvent>([this](const LevelModelChangeEvent& e) {
        if (isDead) return;
        // Only the theme is reapplied at once. A different enemyScaleRate takes effect with the
        // next scale change, not here.
        levelDataModel = e.newModel;
        ApplyLevelTheme();
    });
}

void BaseEnemy::Start() { EnsureFirstFrame(); }

// The spawner launches an enemy in the step it is created, before its first frame; the
// first-frame set-up must come before the launch tween reads the scale.
void BaseEnemy::EnsureFirstFrame() {
    // Start and StartMoving both call this, and the first caller does the work. Without the flag,
    // a Start that follows the launch would throw the growing enemy back to half size.
    if (firstFrameDone_) return;
    firstFrameDone_ = true;
    // With a default scale of 1 and a scale rate of 1.2, the enemy begins at 0.6 and StartMoving
    // grows it to 1.2.
    transform().localScale = defaultScaleRate * (0.5f * EnemyScaleRate());
    ApplyLevelTheme();
}

float BaseEnemy::EnemyScaleRate() const { return levelDataModel ? levelDataModel->enemyScaleRate : 1.0f; }

bool BaseEnemy::IsDarkLevel() const { return levelDataModel && levelDataModel->isDarkMode(); }

float BaseEnemy::EffectiveSpeed() const {
    if (!levelStates) return speed;
    // The factors multiply: speed 4 with an EnemyScaleSpeed of 0.5 and a survivalSpeedRate of 1.5
    // gives 3 units per second.
    return speed * levelStates->EnemyScaleSpeed * levelStates->survivalSpeedRate;
}

void BaseEnemy::Update() {
    if (isStopBaseMove || isDead) {
        // Clearing isStopBaseMove directly would not end the idling; the two methods named here
        // clear both together.
        SetUpdateIdle(true);  // until StartMoving or ResumeMoving
        return;
    }
    Transform& t = transform();
    t.SetPosition(t.position() + t.up() * (EffectiveSpeed() * time().deltaTime));
}

void BaseEnemy::StartMoving(Vec2 initialDirection) {
    EnsureFirstFrame();
    ScaleTo(defaultScaleRate * EnemyScaleRate(), 0.3f, Ease::InSine);
    // An unrotated up vector points at 90 degrees, hence the subtraction: direction (1, 0) has
    // angle 0 and gives a rotation of -90, so up points right. A zero direction keeps the current
    // rotation.
    if (initialDirection.LengthSquared() > 0) transform().SetRotation(initialDirection.Angle() - 90.0f);
    isStopBaseMove = false;
    SetUpdateIdle(false);
    // Runs after the flight flag is cleared, so a callback that calls StopMoving has the last
    // word.
    for (auto& fn : OnStartMoving)
        if (fn) fn();
}

void BaseEnemy::ResumeMoving(Vec2 direction) {
    isStopBaseMove = false;
    SetUpdateIdle(false);
    // The threshold is on the squared length, so directions shorter than 0.00001 keep the current
    // rotation.
    if (direction.LengthSquared() >= 1e-10f) transform().SetRotation(direction.Angle() - 90.0f);
}

void BaseEnemy::Dissolve() {
    if (isDead) return;
    isDead = true;
    // Ends a growth or shrink still under way, so it cannot overwrite the scale while the dissolve
    // plays.
    scaleTween_.Kill();
    if (dissolveFeedback) dissolveFeedback->Play();
    else scene().Destroy(gameObject());
}

void BaseEnemy::ApplyLevelTheme() {
    if (IsDarkLevel()) {
        if (spMask && darkModeMaterial) spMask->sharedMaterial = darkModeMaterial;
        SetColor(darkModeInvisibleColor);
        SetShadow(true);
    } else {
        if (spMask && defaultMaterial) spMask->sharedMaterial = defaultMaterial;
        SetColor(normalColor);
        SetShadow(false);
    }
}

void BaseEnemy::OnTriggerEnter(Collider& other) {
    if (isDead) return;
    // Each check stands on its own: a weapon contact still records the light and the arena.
    if (other.CompareTag("Player Weapon")) {
        // Dissolve sets isDead, so a second weapon contact returns at the top and the kill is
        // counted once.
        Dissolve();
        MyAchievementEvent::Trigger(bus(), AchievementConstants::PLAYER_KILL_ENEMY, 1);
    }
    if (other.CompareTag("Player Vision")) {
        enterPlayerVision = true;
        if (IsDarkLevel()) {
            SetColor(darkModeColor);
            SetShadow(true);
        } else {
            SetColor(normalColor);
            SetShadow(false);
        }
    }
    if (other.gameObject().tag == "Arena") {
        if (spMask && inFrameSprite) inFrameSprite->ApplyTo(*spMask);
        enterArena = true;
    }
}

void BaseEnemy::OnTriggerExit(Collider& other) {
    if (isDead) return;
    if (other.gameObject().tag == "Arena") {
        // An enemy that is actively following the player may leave the arena without losing its
        // look, its size or its enterArena flag.
        const FollowPlayer* follow = GetComponent<FollowPlayer>();
        if (!follow || !follow->ActiveFollow()) {
            if (spMask && outFrameSprite) outFrameSprite->ApplyTo(*spMask);
            // The shrunken size is uniform and taken from x alone: a default of 1 with a scale
            // rate of 1.2 gives 0.42.
            const float s = defaultScaleRate.x * 0.35f * EnemyScaleRate();
            ScaleTo({s, s}, 0.3f, Ease::InOutSine);
            enterArena = false;
        }
    }
    if (other.CompareTag("Player Vision")) {
        enterPlayerVision = false;
        // In a light level the enemy stays visible outside the light, so only the flag changes.
        if (IsDarkLevel()) {
            SetColor(darkModeInvisibleColor);
            SetShadow(false);
        }
    }
}

void BaseEnemy::SetShadow(bool on) {
    if (shadowCaster) shadowCaster->SetEnabled(on);
}

void BaseEnemy::SetColor(Color c) {
    if (spMask) spMask->color = c;
    // A colour alpha of 1 with an alphaScale of 0.4 gives 0.4, so a faint glow stays faint under
    // each theme colour.
    for (const TintedSprite& t : tintedSprites)
        if (t.renderer) t.renderer->color = c.WithAlpha(c.a * t.alphaScale);
}

void BaseEnemy::ScaleTo(Vec2 target, float seconds, Ease ease) {
    // One scale tween runs at a time. The new one starts from the scale reached so far, so an
    // interrupted growth turns into a shrink without a jump.
    scaleTween_.Kill();
    const Vec2 from = transform().localScale;
    Transform* t = &transform();
    scaleTween_ = engine().Service<TweenManager>()
                      .Vec2Tween(from, target, seconds, [t](Vec2 v) { t->localScale = v; })
                      .SetEase(ease)
                      .SetUnscaled()
                      .SetTarget(SelfRef<BaseEnemy>());
}

}  // namespace lumen
