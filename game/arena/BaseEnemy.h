#pragma once
// Every enemy's own behaviour: straight flight at its speed scaled by the level's speed
// factors, the in-arena / out-of-arena look, visibility in dark levels only inside the
// player's light, and death by the player's weapons or by clearing the arena.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/timing/Easing.h"
#include "engine/timing/Tween.h"
#include "game/arena/IEnemy.h"
#include "game/arena/SpriteLook.h"

namespace lumen {

class FeedbackSequence;
class SpriteRenderer;
class Material;
class LevelStates;
struct LevelDataModel;

class BaseEnemy : public Component, public IEnemy {
public:
    // What every step reads comes first, on the same cache line as the component's own state:
    // the rest of an enemy is far off and touched only when its look or its life changes.
    float speed = 1;  ///< units per second of game time
    bool isStopBaseMove = true;  ///< set through StartMoving, StopMoving and ResumeMoving only
    bool isDead = false;
    bool enterArena = false;
    bool enterPlayerVision = false;
    LevelStates* levelStates = nullptr;
    /// Played on death; it is expected to remove the enemy when done. Without one the enemy
    /// is removed at once.
    FeedbackSequence* dissolveFeedback = nullptr;
    std::optional<SpriteLook> inFrameSprite;   ///< look inside the arena (none: keep)
    std::optional<SpriteLook> outFrameSprite;  ///< look outside the arena (none: keep)
    Color normalColor{0.5f, 0.5f, 0.5f, 1};
    Color darkModeColor{1, 0, 0, 1};           ///< dark level, inside the player's light
    Color darkModeInvisibleColor{0, 0, 0, 1};  ///< dark level, outside the player's light
    std::shared_ptr<Material> defaultMaterial;
    std::shared_ptr<Material> darkModeMaterial;
    SpriteRenderer* spMask = nullptr;    ///< the enemy's sprite (on its object or a child)
    /// Further sprites (core, glow) that take the enemy's colour, their alpha scaled by theirs.
    struct TintedSprite {
        SpriteRenderer* renderer = nullptr;
        float alphaScale = 1;
    };
    std::vector<TintedSprite> tintedSprites;
    Component* shadowCaster = nullptr;   ///< switched on and off by enabling it; optional
    std::vector<std::function<void()>> OnStartMoving;
    std::shared_ptr<LevelDataModel> levelDataModel;
    Vec2 defaultScaleRate{1, 1};  ///< full-size local scale before the level's enemy scale

    void Inject(Container& container) override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    /// Launches the enemy: grows it to full size in 0.3 s of real time, turns its up vector to
    /// `initialDirection`, starts straight flight and runs OnStartMoving.
    void StartMoving(Vec2 initialDirection) override;
    /// Suspends straight flight (variants that move the enemy themselves).
    void StopMoving() { isStopBaseMove = true; }
    /// Resumes straight flight, turned to `direction` unless it is (nearly) zero.
    void ResumeMoving(Vec2 direction);
    /// Kills the enemy: it stops, ignores contacts and events, and plays its dissolve.
    void Dissolve();
    /// Material, colour and shadow for the level's theme (light look without a model).
    void ApplyLevelTheme();
    /// Units per second the enemy flies at now, speed factors included.
    float EffectiveSpeed() const;
    /// The level's enemy size factor (1 without a model).
    float EnemyScaleRate() const;

private:
    bool IsDarkLevel() const;
    void EnsureFirstFrame();
    void SetShadow(bool on);
    void SetColor(Color c);
    void ScaleTo(Vec2 target, float seconds, Ease ease);

    bool firstFrameDone_ = false;
    Tween scaleTween_;
};

}  // namespace lumen
