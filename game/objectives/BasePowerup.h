#pragma once
// One pickup in the arena: shows its icon and a count-down arc, warns in its last two seconds
// and dissolves when its time is up. Touched by the player it announces itself with
// TakePowerUpEvent; the PowerupSpawner applies the effect.
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteShape.h"

namespace lumen {

class Collider;
class LevelStates;
class Material;
class ParticleSystem;
class SpriteRenderer;
struct LevelDataModel;
struct PowerupModel;

class BasePowerup : public Component {
public:
    using Callbacks = std::vector<std::function<void()>>;

    std::shared_ptr<PowerupModel> powerup;
    std::shared_ptr<Material> darkModeMaterial;
    Ref<GameObject> shadowLight;  ///< carries the soft-shadow light
    SpriteRenderer* spBackground = nullptr;
    SpriteRenderer* spIcon = nullptr;
    SpriteRenderer* spCircle = nullptr;
    SpriteRenderer* spCooldown = nullptr;
    Callbacks onShowup, onApply, onDisolve, onAlmostDone;
    std::vector<ParticleSystem*> psList;
    std::shared_ptr<LevelDataModel> levelDataModel;
    std::shared_ptr<LevelStates> levelStates;  ///< counts pick-ups for the run's figures
    bool isDissolve = false;
    bool isShowup = false;
    float aliveTime = 0;  ///< seconds since show-up

    /// The icon a model's sprite name stands for ("powerup_slow_time"); None when unknown.
    static SpriteIcon IconFor(std::string_view spriteName);

    void Inject(Container& container) override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;
    void OnDestroy() override;

    /// Themes and arms the pickup for `model`.
    void Showup(std::shared_ptr<PowerupModel> model);
    /// The shadow light on in DARK levels, off otherwise.
    void ApplyLevelTheme();
    void Enable();
    void Disable();

private:
    static void Invoke(const Callbacks& callbacks);
    Collider* collider_ = nullptr;
};

}  // namespace lumen
