#pragma once
// The glowing body the user steers: it moves in real time by the last PlayerMoveEvent input,
// stays inside the arena, dies at the first contact with an enemy and can be hidden when a
// level ends. Its look follows the level's theme.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/core/PlayerModel.h"

namespace lumen {

class SpriteRenderer;
class Material;
class FeedbackSequence;
class Rigidbody2D;
class CircleCollider2D;
class LevelStates;
struct LevelDataModel;

class Player : public Component {
public:
    std::shared_ptr<LevelDataModel> levelDataModel;  ///< injected; replaced on a level change
    std::shared_ptr<LevelStates> levelStates;        ///< injected
    SpriteRenderer* spMask = nullptr;                ///< the body's sprite (this object or a child)
    PlayerModel model;                               ///< bound PlayerModel, else the "PlayerModel" asset
    Color darkArenaColor{1, 0.92156863f, 0.015686275f, 1};  ///< light level on a dark arena
    Color darkModeColor{1, 1, 1, 1};                        ///< dark level
    std::shared_ptr<Material> defaultMaterial;
    std::shared_ptr<Material> darkModeMaterial;
    FeedbackSequence* dissolveFB = nullptr;  ///< played at death; optional
    FeedbackSequence* hidingFB = nullptr;    ///< played when hidden; optional
    float activeSpeed = 10;                  ///< world units per second at full input
    bool inverseMovement = false;
    Vec2 _input;        ///< last accepted raw input
    Vec2 _newMovement;  ///< this frame's movement direction (the play plane has no z)
    Rigidbody2D* _rigidbody = nullptr;
    bool _isDead = false;
    bool _isHide = false;
    float playerRadius = 0.5f;  ///< collider radius in world units, refreshed by ApplyLevelTheme
    bool DEBUG_MODE = false;    ///< contacts with enemies are ignored (development aid)
    Color defaultColor;         ///< the sprite's authored colour

    /// Per-axis steering for a raw input: each axis is divided by 1.3 - 0.3 * min(1, 1.8 * |i|),
    /// so a small deflection is damped and both directions of an axis move alike; reversed
    /// while `inverse` is set.
    static Vec2 SteeringVector(Vec2 input, bool inverse);

    /// One frame of steering by the last input, in real time, held inside the arena.
    void Movement();
    /// Keeps `newInput` as the steering input, unless the game is pausing or the player is dead.
    void SetRawInput(Vec2 newInput);
    /// Kills the player once; nothing happens while hidden, when dead or once the level is decided.
    void Dead();
    void ChangeSpeed(float speed) { activeSpeed = speed; }
    float GetSpeed() const { return activeSpeed; }
    bool IsReverseMove() const { return activeSpeed < 0; }
    /// Reverses the steering while set (the Inverse_Movement powerup).
    void InverseMovement(bool inverse) { inverseMovement = inverse; }
    /// Collider radius, material and colour for the current level.
    void ApplyLevelTheme();
    bool IsDead() const { return _isDead; }
    bool IsHide() const { return _isHide; }

    void Inject(Container& container) override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;

private:
    void Hide();
    CircleCollider2D* BodyCollider() const;
    void ReportDistance(float distance);

    bool modelInjected_ = false;
    Ref<GameObject> killer_;  ///< the enemy whose touch killed the player
};

}  // namespace lumen
