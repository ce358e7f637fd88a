/*
 * Stores steering input when an event arrives and applies it once per frame, so movement speed
 * does not depend on how often events come. Update moves the body, damps leftover physics velocity
 * and then pulls the body back if it is outside the arena. An enemy contact leads through Dead to
 * a PlayerDeadEvent, while a PlayerHideEvent ends in Hide; the flags _isDead and _isHide keep
 * these two endings from repeating or undoing each other. Theme changes arrive with a new level
 * model and touch only the radius and the sprite.
 */
#include "game/player/Player.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/di/Container.h"
#include "engine/feedback/FeedbackSequence.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/GameConstants.h"
#include "game/core/GameEvents.h"
#include "game/core/GameSaver.h"
#include "game/core/HapticHelper.h"
#include "game/core/LevelDataModel.h"
#include "game/core/LevelStates.h"

namespace lumen {

Vec2 Player::SteeringVector(Vec2 input, bool inverse) {
    // The divisor reads the axis's magnitude: a signed clamp would leave every left or down
    // input on the slow 1.3 divisor.
    auto axis = [](float v) {
        // Full response is reached at a deflection of about 0.56. An axis at 0.5 gives t = 0.9 and
        // a divisor of 1.03, so about 0.49; at 0.1 the divisor is 1.246 and the result about 0.08.
        const float t = std::clamp(std::fabs(v) * 1.8f, 0.0f, 1.0f);
        return v / (1.3f - 0.3f * t);
    };
    const float s = inverse ? -1.0f : 1.0f;
    return {s * axis(input.x), s * axis(input.y)};
}

void Player::Inject(Container& container) {
    levelDataModel = container.ResolveShared<LevelDataModel>();
    levelStates = container.ResolveShared<LevelStates>();
    if (auto m = container.ResolveShared<PlayerModel>()) {
        model = *m;
        modelInjected_ = true;
    }
}

void Player::Awake() {
    if (!modelInjected_)
        if (auto m = engine().resources().GetAsset<PlayerModel>("PlayerModel")) model = *m;
    activeSpeed = model.defaultSpeed;
    _rigidbody = GetComponent<Rigidbody2D>();
    if (!spMask) spMask = gameObject().GetComponentInChildren<SpriteRenderer>(true);
    // Taken before ApplyLevelTheme first recolours the sprite; read later, it could pick up a
    // theme colour instead of the authored one.
    if (spMask) defaultColor = spMask->color;

    Listen<PlayerMoveEvent>([this](const PlayerMoveEvent& e) {
        SetRawInput(e.input);
        if (e.input.Length() > 0 && GameSaver::IsBeginner())
            MyAchievementEvent::Trigger(bus(), AchievementConstants::FIRST_MOVE, 1);
    });
    Listen<PlayerHideEvent>([this](const PlayerHideEvent&) { Hide(); });
    Listen<LevelModelChangeEvent>([this](const LevelModelChangeEvent& e) {
        levelDataModel = e.newModel;
        ApplyLevelTheme();
    });
}

void Player::Start() { ApplyLevelTheme(); }

CircleCollider2D* Player::BodyCollider() const { return GetComponent<CircleCollider2D>(); }

void Player::ApplyLevelTheme() {
    if (auto* c = BodyCollider()) playerRadius = c->WorldRadius();
    if (!spMask || !levelDataModel) return;
    if (levelDataModel->isDarkMode()) {
        spMask->sharedMaterial = darkModeMaterial;
        spMask->color = darkModeColor;
    } else {
        spMask->sharedMaterial = defaultMaterial;
        spMask->color = levelDataModel->isDarkArenaColor() ? darkArenaColor : defaultColor;
    }
}

void Player::SetRawInput(Vec2 newInput) {
    if (_isDead) return;
    if (levelStates && levelStates->IsGamePausing()) return;
    _input = newInput;
}

void Player::Movement() {
    _newMovement = SteeringVector(_input, inverseMovement);
    if (_newMovement.LengthSquared() == 0) return;

    Transform& t = transform();
    const Vec2 step = _newMovement * (activeSpeed * time().unscaledDeltaTime);
    // The step is turned by the body's own rotation, so input is relative to the way the body
    // faces.
    Vec2 pos = t.position() + step.Rotated(t.rotation());
    const float radius = BodyCollider() ? BodyCollider()->WorldRadius() : playerRadius;
    // The arena is a circle around the world origin. Subtracting the body's radius keeps its rim
    // inside: arena 4 and body 0.5 let the centre go out to 3.5. A body larger than the arena gets
    // 0 and is held at the centre.
    const float r = std::max(0.0f, (levelStates ? levelStates->arenaRadius : 4.0f) - radius);
    if (pos.LengthSquared() > r * r) pos = pos.Normalized() * r;
    t.SetPosition(pos);

    ReportDistance(step.Length());
}

void Player::ReportDistance(float distance) {
    if (!GameSaver::IsBeginner()) return;
    // Sent in hundredths of a world unit with the fraction dropped: a step of 0.128 reports 12,
    // and one below 0.01 reports 0.
    MyAchievementEvent::Trigger(bus(), AchievementConstants::DISTANCE_MOVE, static_cast<int>(100.0f * distance));
}

void Player::Update() {
    if (_isDead) return;
    Movement();

    const float dt = time().unscaledDeltaTime;
    if (_rigidbody && _rigidbody->velocity.LengthSquared() > 0)
        _rigidbody->velocity *= 1.0f - std::min(1.0f, 5.0f * dt);

    const float arenaRadius = levelStates ? levelStates->arenaRadius : 4.0f;
    Vec2 pos = transform().position();
    // Movement returns early without input, so this check also covers a resting body that physics
    // has pushed out or whose arena has shrunk. It acts once the centre itself is outside.
    if (pos.LengthSquared() > arenaRadius * arenaRadius)
        transform().SetPosition(pos.Normalized() * std::max(0.0f, arenaRadius - playerRadius));
}

void Player::OnTriggerEnter(Collider& other) {
    if (!other.CompareTag("Enemy") || DEBUG_MODE) return;
    // Set before Dead, which publishes it; later contacts leave the recorded enemy unchanged.
    if (!_isDead) killer_ = other.gameObject().ref();
    Dead();
    HapticHelper::PlayPreset(HapticPreset::RigidImpact);
}

void Player::Dead() {
    if (_isHide || _isDead) return;
    if (levelStates && levelStates->IsGameFinished()) return;
    // Set before anything is published, so a listener already sees IsDead and a nested call to
    // Dead returns at once.
    _isDead = true;
    if (auto* c = BodyCollider()) c->SetEnabled(false);
    MyAchievementEvent::Trigger(bus(), AchievementConstants::PLAYER_DEAD, 1);
    if (dissolveFB) dissolveFB->Play();
    bus().Publish(PlayerDeadEvent{killer_});
}

void Player::Hide() {
    const bool wasDead = _isDead;
    _isHide = true;
    gameObject().tag = "Player Hidden";
    if (auto* c = BodyCollider()) c->SetEnabled(false);
    // A survival run hides the player after it died: the dissolve has already taken the body.
    if (hidingFB && !wasDead) hidingFB->Play();
}

}  // namespace lumen
