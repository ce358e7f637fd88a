/*
 * Runs a survival game as a loop of events. START_LEVEL_SPAWN loads the level's time, Update
 * counts it down and publishes FINISH_LEVEL_SPAWN, and that event selects the next level and
 * starts a delayed routine which publishes START_LEVEL_SPAWN again. Time left and speed rate are
 * kept in the shared LevelStates, while the current level is held both here and in the container.
 * Inject has to come before the events, since the handlers work on what it resolved.
 */
#include "game/play/SurviveManager.h"

#include <cstdio>

#include "engine/audio/SoundManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/di/Container.h"
#include "engine/render/CameraController.h"
#include "engine/services/Analytics.h"
#include "game/core/GameConstants.h"
#include "game/core/GameEvents.h"
#include "game/core/GameGlobalState.h"
#include "game/core/LevelDataModel.h"
#include "game/core/LevelStates.h"
#include "game/core/SceneTransition.h"
#include "game/play/LevelMusic.h"
#include "game/play/LevelProgressListeners.h"
#include "game/player/Player.h"

namespace lumen {

void SurviveManager::Inject(Container& container) {
    diContainer = &container;
    levels = container.ResolveShared<std::vector<std::shared_ptr<LevelDataModel>>>();
    levelDataModel = container.ResolveShared<LevelDataModel>();
    levelStates = container.ResolveShared<LevelStates>();
    sceneTransition = container.Resolve<SceneTransition>();
    sound_ = container.Resolve<SoundManager>();
    analytics_ = container.Resolve<Analytics>();
}

void SurviveManager::Awake() {
    Listen<MyGameEvent>([this](const MyGameEvent& e) { OnGameEvent(e); });
    Listen<PlayerDeadEvent>([this](const PlayerDeadEvent&) { TriggerEnd(); });
    ListenToLevelProgress(*this, levelStates);
}

void SurviveManager::Start() { PlaySound(); }

void SurviveManager::PlaySound() {
    if (sound_) PlayLevelMusic(*sound_, levelDataModel.get());
}

void SurviveManager::OnGameEvent(const MyGameEvent& e) {
    switch (e.type) {
        case GameEventType::GO_HOME:
            ChangeScene("Main");
            if (analytics_) analytics_->LogLevelEnd("Back_Main");
            break;
        case GameEventType::RESTART_GAME:
            if (analytics_) analytics_->LogLevelEnd("Restart_Survival");
            RestartLevel();
            break;
        case GameEventType::START_LEVEL_SPAWN: OnStartLevelSpawn(); break;
        case GameEventType::FINISH_LEVEL_SPAWN: NeedToChangeLevel(); break;
        default: break;
    }
}

void SurviveManager::OnStartLevelSpawn() {
    // firstWaveSpawned is still false at the first level, so the achievement is triggered for the
    // run and not for each level.
    if (!firstWaveSpawned) MyAchievementEvent::Trigger(bus(), AchievementConstants::PLAY_SURVIVAL_MODE, 1);
    firstWaveSpawned = true;
    finishLevelWave = false;
    levelsStarted++;
    if (!levelStates) return;
    // Seconds become milliseconds: a levelTime of 20 gives 20000. Without a level the time is 0
    // and the next Update ends it at once.
    levelStates->survivalLevelWaveTimeRemaining = levelDataModel ? int64_t{levelDataModel->levelTime} * 1000 : 0;
    levelStates->NotifySpawnEnemy();
}

void SurviveManager::Update() {
    if (!firstWaveSpawned || !levelStates) return;
    int64_t& remaining = levelStates->survivalLevelWaveTimeRemaining;
    if (remaining > 0 && levelStates->IsGamePlaying()) {
        remaining -= static_cast<int64_t>(time().deltaTime * 1000);
        return;
    }
    // Time left while the game is not playing, as during a pause, leaves the clock untouched. At
    // zero, finishLevelWave is set before publishing so that this method sends the event once per
    // level; OnStartLevelSpawn clears it again.
    if (remaining > 0 || finishLevelWave) return;
    finishLevelWave = true;
    bus().Publish(MyGameEvent(GameEventType::FINISH_LEVEL_SPAWN));
}

void SurviveManager::NeedToChangeLevel() {
    if (!levelStates || levelStates->IsGameFinished() || !levels || levels->empty()) return;
    levelIndex++;
    if (analytics_) analytics_->LogLevelUp("LevelUp_Survival");
    // With three levels the index goes 0, 1, 2, and the step to 3 wraps to 0, adds one lap and
    // raises the speed rate by 0.15.
    if (levelIndex >= static_cast<int>(levels->size())) {
        levelStates->survivalSpeedRate += SPEED_RATE_STEP;
        laps++;
        char rate[32];
        std::snprintf(rate, sizeof rate, "%g", levelStates->survivalSpeedRate);
        Log::Warning(std::string("Change level speed rate to ") + rate);
        levelIndex = 0;
        if (analytics_) analytics_->LogLevelUp("Big_LevelUp_Survival");
    }
    std::shared_ptr<LevelDataModel> newLevel = (*levels)[levelIndex];
    // Whatever is created from now on (waves, spawners, enemies, screens) builds from the new level.
    if (diContainer) diContainer->Bind<LevelDataModel>(newLevel);
    StartRoutine(StartNewLevelWaveDelay(std::move(newLevel)), "level change");
}

// newLevel is taken by value so the coroutine keeps the level alive across both waits.
// levelDataModel still holds the old level when the change event is published, which lets the
// event carry both. It must be replaced before START_LEVEL_SPAWN, whose handler reads the new
// levelTime from it.
Routine SurviveManager::StartNewLevelWaveDelay(std::shared_ptr<LevelDataModel> newLevel) {
    co_await Wait(MODEL_CHANGE_DELAY);
    bus().Publish(LevelModelChangeEvent{levelDataModel, newLevel});
    levelDataModel = newLevel;
    co_await Wait(SPAWN_DELAY);
    bus().Publish(MyGameEvent(GameEventType::START_LEVEL_SPAWN));
}

void SurviveManager::TriggerEnd() {
    if (!levelStates || levelStates->IsGameFinished()) return;
    if (sound_) sound_->FadeTrack(AudioTrack::Music, 0.2f, 3.0f, Ease::InCubic);
    // The state is set before the events go out, so their handlers already find the run ended.
    levelStates->ChangeGameState(GameState::Win);
    bus().Publish(PlayerHideEvent{});
    bus().Publish(MyGameEvent(GameEventType::GAME_COMPLETE));
    if (analytics_) analytics_->LogLevelEnd("Survival_End_" + std::to_string(levelIndex));
}

void SurviveManager::ChangeScene(const std::string& sceneName) {
    GameGlobalState::LastSceneGroup = SceneGroup::LEVEL;
    if (sceneTransition) sceneTransition->LoadScene(sceneName, LoadSceneMode::Single, true);
    else engine().scenes().LoadScene(sceneName);
    if (sound_) sound_->StopPlaylist(GameConstants::SOUND_LEVEL_ID);
}

// Leaves the playlist running, unlike ChangeScene: with LastSceneGroup at LEVEL, PlayLevelMusic
// does not start it again after the reload.
void SurviveManager::RestartLevel() {
    GameGlobalState::LastSceneGroup = SceneGroup::LEVEL;
    if (sceneTransition) sceneTransition->ReloadScence();
    else engine().scenes().ReloadActive();
}

}  // namespace lumen
