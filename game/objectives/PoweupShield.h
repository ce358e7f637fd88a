#pragma once
// A shield that rides on the player for `duration` seconds and absorbs the first enemy that
// touches it. A newer shield replaces an older one.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace lumen {

class Collider;
class FeedbackSequence;
class ParticleSystem;

class PoweupShield : public Component {
public:
    /// Code of the countdown it announces for the HUD while active.
    static constexpr const char* COUNTDOWN_CODE = "Shield";

    float duration = 5;  ///< seconds
    ParticleSystem* particle = nullptr;
    FeedbackSequence* OnActive = nullptr;
    FeedbackSequence* OnAlmostRelease = nullptr;
    FeedbackSequence* OnBreak = nullptr;
    FeedbackSequence* OnRelease = nullptr;
    Ref<GameObject> target;
    bool isActive = false;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;

    void Active();
    void Release();

private:
    Routine Lifetime();
};

}  // namespace lumen
