#pragma once
// One safe zone: a circular area that shows up, shows how long it will live as a growing arc,
// warns 3 s before its end and then dissolves. It reports the player entering and leaving.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace lumen {

class Collider;
class LevelStates;
class SpriteRenderer;
struct LevelDataModel;

class SafeZone : public Component {
public:
    using Callbacks = std::vector<std::function<void()>>;
    /// Translucent blue of the disc while the player is inside.
    static constexpr Color StayMaskColor{0, 0, 1, 0.13f};
    static constexpr float AlmostDoneLead = 3;  ///< seconds before the dissolve

    Color darkModeCoolDownColor = Color::White();
    Color darkModeMaskColor = Color::White();
    Color darkModeOutlineColor = Color::White();
    float aliveDuration = 10;  ///< seconds; the spawner sets it before show-up
    Callbacks OnShowUp, OnDissolve, OnAlmostDone;
    std::shared_ptr<LevelDataModel> levelDataModel;
    std::shared_ptr<LevelStates> levelStates;
    bool isShowup = false;
    bool isDissolve = false;
    float remainingTime = 0;
    SpriteRenderer* spCooldown = nullptr;
    SpriteRenderer* spMask = nullptr;
    SpriteRenderer* spOutline = nullptr;
    Color spMaskDefaultColor = Color::White();

    void Inject(Container& container) override;
    void Awake() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    void OnDestroy() override;

    void ShowUp();
    void Dissolve();
    void ApplyLevelTheme();
    void OnPlayerStay();
    void OnPlayerLeave();

private:
    Routine Life();
    static void Invoke(const Callbacks& callbacks);
    bool playerInside_ = false;
};

}  // namespace lumen
