/*
 * Builds one wave's timeline and plays it on request. Inject supplies the level model and Awake
 * the timeline, so both must have run before CreateSpawners. That call only checks the data and
 * schedules ticks; a tick clones one spawner, copies the wave's settings into it and adds a step
 * that will start it. When the ticks are done a closing step is added, and StartSpawn plays what
 * the timeline holds by then.
 */
#include "game/arena/WaveSpawner.h"

#include <cmath>
#include <cstdio>
#include <exception>
#include <stdexcept>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/di/Container.h"
#include "engine/feedback/CallbackStep.h"
#include "engine/feedback/FeedbackSequence.h"
#include "engine/timing/Rx.h"
#include "game/arena/EnemySpawner.h"
#include "game/arena/MySpawnerStep.h"
#include "game/core/GameConstants.h"
#include "game/core/GameEvents.h"
#include "game/core/LevelDataModel.h"
#include "game/core/LevelStates.h"
#include "game/core/WaveModel.h"

namespace lumen {
namespace {

// Pads to at least three digits, so 1 gives "Spawner001"; larger numbers just get longer, and the
// buffer has room for any 32-bit int.
std::string Numbered(const char* prefix, int n) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%03d", n);
    return prefix + std::string(buf);
}

}  // namespace

void WaveSpawner::Inject(Container& container) {
    diContainer = &container;
    levelDataModel = container.ResolveShared<LevelDataModel>();
    levelStates = container.Resolve<LevelStates>();
}

void WaveSpawner::Awake() {
    disposables.BindTo(*this);
    feedbackPlayer = &gameObject().AddComponent<FeedbackSequence>();
}

float WaveSpawner::RandomOnStartAngle(float r, std::optional<float>& last) {
    if (r > 360.0f) r -= 360.0f;
    float angle = r;
    // The comparison is with the previous draw, not with the angle handed out for it: after a draw
    // of 100, a draw of 110 is only 10 away, so 130 is returned and 110 is remembered.
    if (last && std::fabs(std::fabs(r) - std::fabs(*last)) < GameConstants::RANDOM_ANGLE_MIN_DISTANCE)
        angle = r + GameConstants::RANDOM_ANGLE_MIN_DISTANCE;
    last = r;
    return angle;
}

void WaveSpawner::CreateSpawners() {
    const Prefab* prefab = engine().resources().GetPrefab(SpawnerPrefabPath);
    if (!prefab) {
        Log::Error("Spawner Prefab not found");
        return;
    }
    spawnerPrefab = *prefab;
    // A missing template is only logged, but a wave index outside the level, or an empty wave,
    // throws to the caller.
    if (!levelDataModel || !levelDataModel->waveTimings || waveIndex < 0 ||
        waveIndex >= static_cast<int>(levelDataModel->waveTimings->size()))
        throw std::out_of_range("wave " + std::to_string(waveIndex) + " is not in the level");
    // Kept in members because the ticks read the wave and its timings after this method has
    // returned.
    wave = (*levelDataModel->waveTimings)[waveIndex];
    if (!wave) throw std::invalid_argument("wave " + std::to_string(waveIndex) + " is empty");
    spawnerTimings = wave->spawners;
    index = 0;
    lastRandomAngle.reset();
    const int count = spawnerTimings ? static_cast<int>(spawnerTimings->size()) : 0;
    // The closing step waits for completion because its delay needs the longest duration among the
    // spawners. The callbacks use `this`, so the subscription goes into the bag that Awake bound
    // to this component.
    disposables.Add(Interval(engine(), SpawnerCreationPeriod)
                        .Take(count)
                        .Subscribe([this](int64_t) { CreateNextSpawner(); }, [this] { AddClosingStep(); }));
}

void WaveSpawner::CreateNextSpawner() {
    if (!spawnerTimings || index >= static_cast<int>(spawnerTimings->size())) return;
    if (levelStates && levelStates->IsGameFinished()) return;  // nothing new piles up behind a result
    const SpawnerModel& timing = (*spawnerTimings)[index];
    GameObject& go = scene().Instantiate(spawnerPrefab, &gameObject(), diContainer);
    go.name = Numbered("Spawner", index + 1);
    EnemySpawner* spawner = go.GetComponent<EnemySpawner>();
    if (!spawner) {
        Log::Error("Spawner template has no EnemySpawner");
        // Skips this entry, so the next tick moves on to the following timing instead of trying
        // the same one again.
        index += 1;
        return;
    }
    spawner->levelDataModel = levelDataModel;
    if (!wave->enemyPrefab.empty()) {
        if (const Prefab* enemy = engine().resources().GetPrefab(wave->enemyPrefab)) spawner->SetEnemyPrefab(*enemy);
        else Log::Warning("Enemy template not found: " + wave->enemyPrefab);
    }
    spawner->interval = wave->interval;
    spawner->numberOfEnemies = wave->numberOfEnemies;
    spawner->minStartAngle = wave->minStartAngle;
    spawner->maxStartAngle = wave->maxStartAngle;
    spawner->circleRadius = wave->circleRadius;
    spawner->overrideSpeed = wave->overrideSpeed;
    spawner->overrideRotationSpeed = wave->overrideRotationSpeed;
    spawner->overrideRotation = wave->overrideRotation;
    spawner->overrideFollowDuration = wave->overrideFollowDuration;
    spawner->overrideDelayToTrigger = wave->overrideDelayToTrigger;
    spawner->overrideNumberOfMove = wave->overrideNumberOfMove;
    spawner->overrideChildSpeed = wave->overrideChildSpeed;

    // Random_On_Start alone draws an angle here; the other types, Random_Now included, take the
    // authored offset.
    if (wave->randomAngle == WaveAngleType::Random_On_Start) {
        const float r = engine().random().Range(wave->angleRandomRangeFrom, wave->angleRandomRangeTo);
        spawner->circleAngleOffset = RandomOnStartAngle(r, lastRandomAngle);
    } else {
        spawner->circleAngleOffset = timing.circleAngleOffset;
    }
    spawner->UpdateIndicatorOffset();

    const float duration = spawner->TotalDuration();
    if (duration > spawnerMaxTime) spawnerMaxTime = duration;

    auto& step = feedbackPlayer->AddStep<MySpawnerStep>();
    step.Spawner = spawner->SelfRef<EnemySpawner>();
    step.initialDelay = timing.spawnAt;
    index += 1;
}

void WaveSpawner::AddClosingStep() {
    auto& step = feedbackPlayer->AddStep<CallbackStep>([this] { bus().Publish(EnemyWaveDestroyedEvent{}); });
    step.label = "Wave End";
    // If the longest spawner reports 6 seconds, the delay is 6.5.
    step.initialDelay = spawnerMaxTime + WaveEndMargin;
}

void WaveSpawner::StartSpawn() {
    try {
        if (feedbackPlayer) feedbackPlayer->Play();
    } catch (const std::exception& e) {
        Log::Error(e.what());
    }
}

}  // namespace lumen
