#pragma once
// The event records every subsystem shares over the event bus. Records are copied on publish;
// pointers inside them (player, transform, models) are borrowed and valid only during delivery
// unless the receiver knows the target's lifetime.
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/events/EventBus.h"
#include "game/core/GameEnums.h"

namespace lumen {

class GameObject;
class Player;
class Transform;
struct LevelDataModel;
struct PowerupModel;

/// A game event code. Constructing one logs the warning "Emit <NAME>" (copies do not).
struct MyGameEvent {
    GameEventType type = GameEventType::NONE;

    explicit MyGameEvent(GameEventType type = GameEventType::NONE);
    MyGameEvent(const MyGameEvent&) = default;
    MyGameEvent& operator=(const MyGameEvent&) = default;
};

/// Start, extend or stop a powerup countdown; `code` is the PowerupType name, `duration` seconds.
struct CountdownEvent {
    int ownerId = 0;
    std::string code;
    CountdownTypeEvent type = CountdownTypeEvent::Start;
    float duration = 0;
};

/// A sound setting changed: `key` is "music", "sound" or "vibration".
struct GameSettingChangeEvent {
    std::string key;
    bool value = false;
};

/// A survival run moved on to its next level.
struct LevelModelChangeEvent {
    std::shared_ptr<LevelDataModel> oldModel;
    std::shared_ptr<LevelDataModel> newModel;
};

struct PlayerSpawnEvent {
    Player* player = nullptr;
};

/// Joystick value of this frame, length 0..1.
struct PlayerMoveEvent {
    Vec2 input;
};

struct PlayerDeadEvent {
    Ref<GameObject> killer;  ///< the enemy that hit the player, when one did
};
struct PlayerHideEvent {};

struct ShowPopupEvent {
    std::string code;
};

struct HidePopupEvent {
    std::string code;
};

/// A powerup was picked up; `position` is the transform of the picked-up object.
struct TakePowerUpEvent {
    std::shared_ptr<PowerupModel> powerup;
    Transform* position = nullptr;
};

struct StartPowerupApplyEvent {
    std::shared_ptr<PowerupModel> powerup;
};

struct EndPowerupApplyEvent {
    std::shared_ptr<PowerupModel> powerup;
};

struct SafeZoneStayEvent {
    bool isStay = false;
};

/// `scoreChange` is the amount added to the score.
struct ScoreChangeEvent {
    int scoreChange = 0;
};

/// `side` is the controller setting, 1 or 2.
struct SwitchControllerUISideEvent {
    int side = 1;
};

/// A requested time scale; it is clamped to 0..1 when the record is built.
struct TimeScaleEvent {
    float timeScale = 1;
    std::string source;

    TimeScaleEvent() = default;
    TimeScaleEvent(float timeScale, std::string source) : timeScale(Clamp01(timeScale)), source(std::move(source)) {}
};

struct EnemySpawnerDestroyedEvent {};
struct EnemyWaveDestroyedEvent {};
struct ClearEnemyOnArenaEvent {};

/// Achievement progress reported by gameplay code.
struct MyAchievementEvent {
    AchievementConstants EventName = AchievementConstants::NONE;
    int EventValue = 0;

    /// Logs the warning "Trigger achievement: <NAME>", fills the one shared record and
    /// publishes it on `bus`.
    static void Trigger(EventBus& bus, AchievementConstants name, int value);
    /// The shared record Trigger fills; it holds the last triggered values.
    static MyAchievementEvent& Shared();
};

}  // namespace lumen
