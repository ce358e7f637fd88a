/*
 * Builds one timeline step and one WaveSpawner child for each wave of the level model, then plays
 * the timeline when the level's spawn event arrives. Step index and wave index are the same
 * number, which InitWave and WaveAt rely on to find a wave's step, so the timeline must be empty
 * when CreateWaves runs. A level change stops the timeline, clears its steps and waves, and
 * rebuilds after a short delay.
 */
#include "game/arena/LevelWavesSpanwer.h"

#include <cstdio>
#include <exception>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/di/Container.h"
#include "engine/feedback/FeedbackSequence.h"
#include "game/arena/MyWaveSpawnerStep.h"
#include "game/arena/WaveSpawner.h"
#include "game/core/GameEvents.h"
#include "game/core/LevelDataModel.h"

namespace lumen {

void LevelWavesSpanwer::Inject(Container& container) {
    diContainer = &container;
    levelDataModel = container.ResolveShared<LevelDataModel>();
}

void LevelWavesSpanwer::Awake() {
    disposables.BindTo(*this);
    feedbackPlayer = GetComponent<FeedbackSequence>();
    if (!feedbackPlayer) feedbackPlayer = &gameObject().AddComponent<FeedbackSequence>();
    Listen<MyGameEvent>([this](const MyGameEvent& e) {
        if (e.type == GameEventType::START_LEVEL_SPAWN) StartSpawn();
    });
    Listen<LevelModelChangeEvent>([this](const LevelModelChangeEvent& e) { ChangeLevel(e.newModel); });
}

void LevelWavesSpanwer::Start() { CreateWaves(); }

void LevelWavesSpanwer::CreateWaves() {
    if (!levelDataModel || !levelDataModel->waveTimings || levelDataModel->waveTimings->empty()) {
        Log::Error("No wave found");
        return;
    }
    const auto& waves = *levelDataModel->waveTimings;
    for (int i = 0; i < static_cast<int>(waves.size()); ++i) {
        auto& step = feedbackPlayer->AddStep<MyWaveSpawnerStep>();
        step.initialDelay = waves[i] ? waves[i]->spawnAt : 0.0f;
        // The step has to exist first, because InitWave looks it up by index to hand it the wave.
        InitWave(i);
    }
}

void LevelWavesSpanwer::InitWave(int waveIndex) {
    // Caught per wave, so one that fails to build is logged and the following waves are still
    // made.
    try {
        Container* inject = diContainer ? diContainer : &scene().container();
        char name[16];
        std::snprintf(name, sizeof name, "Wave%03d", waveIndex + 1);
        Prefab prefab{name, [](GameObject& root) { root.AddComponent<WaveSpawner>(); }};
        GameObject& go = scene().Instantiate(prefab, &gameObject(), inject);
        auto* wave = go.GetComponent<WaveSpawner>();
        wave->waveIndex = waveIndex;
        // The container may still hold the model the scene started with; after a level
        // change this component's model is the one to build from.
        if (levelDataModel) wave->levelDataModel = levelDataModel;
        if (auto* step = dynamic_cast<MyWaveSpawnerStep*>(feedbackPlayer->StepAt(waveIndex)))
            step->Wave = wave->SelfRef<WaveSpawner>();
        // Comes last, once the index and model it builds from are in place.
        wave->CreateSpawners();
    } catch (const std::exception& e) {
        Log::Error("Building wave " + std::to_string(waveIndex + 1) + " failed: " + e.what());
    }
}

void LevelWavesSpanwer::StartSpawn() {
    if (feedbackPlayer) feedbackPlayer->Play();
}

WaveSpawner* LevelWavesSpanwer::WaveAt(int i) const {
    if (!feedbackPlayer || i < 0) return nullptr;
    auto* step = dynamic_cast<MyWaveSpawnerStep*>(feedbackPlayer->StepAt(static_cast<size_t>(i)));
    return step ? step->Wave.Get() : nullptr;
}

void LevelWavesSpanwer::ChangeLevel(std::shared_ptr<LevelDataModel> model) {
    levelDataModel = std::move(model);
    feedbackPlayer->Stop();
    while (feedbackPlayer->StepCount() > 0) {
        if (auto* step = dynamic_cast<MyWaveSpawnerStep*>(feedbackPlayer->StepAt(0))) {
            if (WaveSpawner* wave = step->Wave.Get()) {
                GameObject& go = wave->gameObject();
                // Takes the old wave out of this object's children at once, whenever the
                // destruction itself takes effect.
                go.transform().SetParent(nullptr);
                step->Wave.Reset();
                scene().Destroy(go);
            }
        }
        // Removing the front step moves the next one to index 0, so the loop can keep reading that
        // index.
        feedbackPlayer->RemoveStep(0);
    }
    StartRoutine(RebuildAfterDelay());
}

Routine LevelWavesSpanwer::RebuildAfterDelay() {
    // Until the wait ends the timeline is empty, so a StartSpawn in that time starts no wave.
    co_await Wait(RebuildDelay);
    CreateWaves();
}

}  // namespace lumen
