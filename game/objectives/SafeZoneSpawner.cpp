/*
 * Schedules safe zones and places each one. START_LEVEL_SPAWN on a FillupEnergy level leads to
 * StartSpawn, whose timer calls Spawn; Spawn creates the zone, hands it its lifetime, moves it to
 * a random place and only then calls ShowUp, which reads that lifetime.
 */
#include "game/objectives/SafeZoneSpawner.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/di/Container.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/timing/Rx.h"
#include "game/core/GameEvents.h"
#include "game/core/LevelDataModel.h"
#include "game/core/LevelStates.h"
#include "game/objectives/SafeZone.h"

namespace lumen {

void SafeZoneSpawner::Inject(Container& container) {
    diContainer = &container;
    levelDataModel = container.ResolveShared<LevelDataModel>();
    levelStates = container.ResolveShared<LevelStates>();
}

void SafeZoneSpawner::Awake() {
    disposables.BindTo(*this);
    Listen<MyGameEvent>([this](const MyGameEvent& e) {
        if (e.type == GameEventType::START_LEVEL_SPAWN && levelDataModel &&
            levelDataModel->questType == QuestType::FillupEnergy)
            StartSpawn();
    });
    Listen<LevelModelChangeEvent>([this](const LevelModelChangeEvent& e) { levelDataModel = e.newModel; });
}

void SafeZoneSpawner::StartSpawn() {
    if (!levelDataModel) return;
    const float alive = levelDataModel->SafeZoneAliveDuration;
    const float delay = levelDataModel->SafeZoneDelayInitial;
    // With alive 10 the period falls between 11 and 13 s, so a zone has begun to dissolve before
    // the next one comes.
    const float period = engine().random().Range(alive + 1, alive + 3);
    auto states = levelStates;
    // StartWith stands after Where, so the first tick skips the filter; Delay comes last and
    // shifts every tick. The game may stop playing during that delay, which is why Spawn checks
    // again.
    disposables.Add(Interval(engine(), period)
                        .Where([states](const int64_t&) { return !states || states->IsGamePlaying(); })
                        .StartWith(0)
                        .Delay(delay)
                        .Subscribe([this](const int64_t&) { Spawn(); }));
}

void SafeZoneSpawner::Spawn() {
    if (!levelStates || !levelStates->IsGamePlaying() || !levelDataModel) return;
    if (!safeZonePrefab) {
        Log::Warning("SafeZoneSpawner: no safe-zone template");
        return;
    }
    GameObject& go = scene().Instantiate(safeZonePrefab, nullptr, diContainer);
    auto* zone = go.GetComponent<SafeZone>();
    if (!zone) {
        Log::Warning("SafeZoneSpawner: the safe-zone template has no SafeZone");
        return;
    }
    zone->aliveDuration = levelDataModel->SafeZoneAliveDuration;
    float zoneRadius = 0;
    if (auto* c = go.GetComponent<CircleCollider2D>()) zoneRadius = c->radius;
    Random& rng = engine().random();
    Vec2 dir;
    // Drawing again outside the unit circle makes all directions equally likely; a plain square
    // would favour its corners.
    do {
        dir = {rng.Range(-1.0f, 1.0f), rng.Range(-1.0f, 1.0f)};
    } while (dir.LengthSquared() > 1.0f);
    const float length = dir.Length();
    dir = length > 0.00001f ? dir / length : Vec2{};
    // With arenaRadius 4 and zoneRadius 1 the zone's centre lies 1 to 3.5 from the origin.
    const float distance = rng.Range(1.0f, levelStates->arenaRadius - 0.5f * zoneRadius);
    go.transform().SetPosition(dir * distance);
    zone->ShowUp();
}

}  // namespace lumen
