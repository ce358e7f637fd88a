/*
 * Starts one routine per entry, so the delays run side by side from Start.
 */
#include "game/core/AutoCreateNeededObject.h"

#include "engine/core/Scene.h"

namespace lumen {

void AutoCreateNeededObject::Start() {
    for (auto& [prefab, delay] : prefabs) StartRoutine(CreateAfter(prefab, delay));
}

// Takes the template by value so the coroutine keeps its own copy across the wait.
Routine AutoCreateNeededObject::CreateAfter(Prefab prefab, float delay) {
    co_await Wait(delay);
    GameObject& created = scene().Instantiate(prefab, nullptr, diContainer);
    created.name = prefab.name;
}

}  // namespace lumen
