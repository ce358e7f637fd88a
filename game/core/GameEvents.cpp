/*
 * Logs events as they are built and publishes achievement progress through one reused static
 * record.
 */
#include "game/core/GameEvents.h"

#include "engine/core/Log.h"

namespace lumen {

MyGameEvent::MyGameEvent(GameEventType type) : type(type) { Log::Warning("Emit " + ToString(type)); }

void MyAchievementEvent::Trigger(EventBus& bus, AchievementConstants name, int value) {
    Log::Warning("Trigger achievement: " + ToString(name));
    MyAchievementEvent& record = Shared();
    // Both fields are overwritten on every trigger, so no value carries over from the previous
    // one.
    record.EventName = name;
    record.EventValue = value;
    bus.Publish(record);
}

MyAchievementEvent& MyAchievementEvent::Shared() {
    static MyAchievementEvent record;
    return record;
}

}  // namespace lumen
