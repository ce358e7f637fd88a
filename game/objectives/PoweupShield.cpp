/*
 * Keeps a shield on the player from Active until Release. Active takes the first object tagged
 * Player as the target, announces the countdown and starts the Lifetime routine; Update then
 * copies the target's position. Running out of time, an enemy's touch, and the player dying or
 * hiding all lead into Release, where isActive tells whether a countdown is still to be stopped.
 */
#include "game/objectives/PoweupShield.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/feedback/FeedbackSequence.h"
#include "engine/physics/Collider.h"
#include "game/core/GameEvents.h"

namespace lumen {
namespace {
constexpr const char* kName = "GO_Player_Shield";
void PlayIfSet(FeedbackSequence* seq) {
    if (seq) seq->Play();
}
}  // namespace

void PoweupShield::Awake() {
    Listen<PlayerDeadEvent>([this](const PlayerDeadEvent&) { Release(); });
    Listen<PlayerHideEvent>([this](const PlayerHideEvent&) { Release(); });
}

void PoweupShield::Start() {
    gameObject().tag = "Player Weapon";
    gameObject().name = kName;
    // The name tells shields from other objects with this tag; the newcomer skips itself and
    // destroys the rest.
    for (GameObject* other : scene().FindWithTag("Player Weapon"))
        if (other != &gameObject() && other->name == kName) scene().Destroy(*other);
}

void PoweupShield::Active() {
    isActive = true;
    auto players = scene().FindWithTag("Player");
    target = players.empty() ? Ref<GameObject>() : players.front()->ref();
    if (GameObject* t = target.Get()) transform().SetPosition(t->transform().position());
    PlayIfSet(OnActive);
    // The HUD shows the shield's time left like the timed effects'.
    bus().Publish(CountdownEvent{InstanceId(), COUNTDOWN_CODE, CountdownTypeEvent::Start, duration});
    StartRoutine(Lifetime(), "shield");
}

Routine PoweupShield::Lifetime() {
    // With duration 5 the warning plays at 3 s and the release comes at 5 s.
    co_await Wait(duration - 2);
    PlayIfSet(OnAlmostRelease);
    co_await Wait(2);
    Release();
}

void PoweupShield::Update() {
    GameObject* t = target.Get();
    if (t && isActive) transform().SetPosition(t->transform().position());
}

void PoweupShield::OnTriggerEnter(Collider& other) {
    if (!other.CompareTag("Enemy")) return;
    PlayIfSet(OnBreak);
    Release();
}

void PoweupShield::Release() {
    if (isActive) bus().Publish(CountdownEvent{InstanceId(), COUNTDOWN_CODE, CountdownTypeEvent::Stop, 0});
    target = {};
    isActive = false;
    PlayIfSet(OnRelease);
    // Ends the wait of a shield broken early, which would otherwise release it a second time.
    StopRoutines("shield");
}

}  // namespace lumen
