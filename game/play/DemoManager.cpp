/*
 * Directs a campaign level from its first music to the scene that follows it. Game events arrive
 * through the bus: navigation events lead to a scene load, quest events go through
 * checkQuestComplete, and a death goes straight to TriggerWinOrLose. The level number is worked
 * out from levelDataModel each time it is needed, so it follows a model swapped during play. While
 * a skip waits for its ad, isLoadingAds holds back restart, next and a second skip.
 */
#include "game/play/DemoManager.h"

#include <cstdio>

#include "engine/audio/SoundManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "engine/render/CameraController.h"
#include "engine/services/Analytics.h"
#include "game/ads/AdsHelper.h"
#include "game/core/GameConstants.h"
#include "game/core/GameEvents.h"
#include "game/core/GameGlobalState.h"
#include "game/core/GameSaver.h"
#include "game/core/Helper.h"
#include "game/core/LevelDataModel.h"
#include "game/core/LevelStates.h"
#include "game/core/SceneTransition.h"
#include "game/play/LevelMusic.h"
#include "game/play/LevelProgressListeners.h"
#include "game/player/Player.h"
#include "game/ui/menus/DialogManager.h"
#include "game/ui/menus/LoadingModal.h"

namespace lumen {

void DemoManager::Inject(Container& container) {
    levelDataModel = container.ResolveShared<LevelDataModel>();
    levelStates = container.ResolveShared<LevelStates>();
    sceneTransition = container.Resolve<SceneTransition>();
    sound_ = container.Resolve<SoundManager>();
    analytics_ = container.Resolve<Analytics>();
}

// A level whose number can't be detected counts as 0, so a negative result never reaches the log
// names or the level arithmetic.
int DemoManager::LevelNumber() const { return std::max(0, Helper::detectLevelIndex(levelDataModel)); }

void DemoManager::LevelEnd(const std::string& value) {
    if (analytics_) analytics_->LogLevelEnd(value);
}

void DemoManager::Awake() {
    Listen<MyGameEvent>([this](const MyGameEvent& e) { OnGameEvent(e); });
    Listen<PlayerDeadEvent>([this](const PlayerDeadEvent&) {
        LevelEnd("Campain_Dead_" + std::to_string(LevelNumber()));
        // The second argument marks the death, which keeps PlayerHideEvent from being published
        // for it.
        TriggerWinOrLose(false, true);
    });
    ListenToLevelProgress(*this, levelStates);
    // Later quest checks and level numbers use the new model; the music was chosen in Start and is
    // not chosen again here.
    Listen<LevelModelChangeEvent>([this](const LevelModelChangeEvent& e) { levelDataModel = e.newModel; });
}

void DemoManager::Start() {
    if (levelDataModel) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%g", levelDataModel->cameraColor.Grayscale());
        Log::Warning(std::string("Camera color greyScale: ") + buf);
        std::snprintf(buf, sizeof buf, "%g", levelDataModel->arenaColor.Grayscale());
        Log::Warning(std::string("Arena color greyScale: ") + buf);
    }
    PlaySound();
}

void DemoManager::PlaySound() {
    if (sound_) PlayLevelMusic(*sound_, levelDataModel.get());
}

void DemoManager::OnGameEvent(const MyGameEvent& e) {
    switch (e.type) {
        case GameEventType::GO_HOME:
            LevelEnd("Back_Main");
            ChangeScene("Main");
            break;
        case GameEventType::GO_LEVELS:
            LevelEnd("Back_Levels");
            ChangeScene("Levels");
            break;
        case GameEventType::RESTART_GAME:
            LevelEnd("Restart_Campain");
            // The analytics entry above is written even when a pending ad makes this restart a
            // no-op; NEXT_LEVEL behaves the same way.
            if (!isLoadingAds) RestartLevel();
            break;
        case GameEventType::SKIP_LEVEL:
            LevelEnd("Skip_Campain");
            SkipLevel();
            break;
        case GameEventType::NEXT_LEVEL:
            LevelEnd("Next_Campain");
            if (!isLoadingAds) NextLevel();
            break;
        case GameEventType::START_LEVEL_SPAWN:
            if (levelStates) levelStates->NotifySpawnEnemy();
            break;
        case GameEventType::END_TIMER:
        case GameEventType::FINISH_LEVEL_SPAWN:
        case GameEventType::TAKE_TOKEN:
        case GameEventType::COMPLETE_FILL_UP: checkQuestComplete(e.type); break;
        default: break;
    }
}

// Turns a quest event into a win, a loss or nothing, depending on the level's quest type. The end
// of the timer and the end of spawning count alike as time up: that wins a Survival level and
// loses the other two types.
void DemoManager::checkQuestComplete(GameEventType ev) {
    Log::Warning("checkQuestComplete");
    if (!levelDataModel || !levelStates) return;
    const bool timeUp = ev == GameEventType::END_TIMER || ev == GameEventType::FINISH_LEVEL_SPAWN;
    int decision = 0;  // 1 win, -1 loss, 0 none
    switch (levelDataModel->questType) {
        case QuestType::Survival:
            if (timeUp) decision = 1;
            break;
        case QuestType::CollectToken:
            if (timeUp) decision = -1;
            else if (ev == GameEventType::TAKE_TOKEN &&
                     levelStates->questValueTaken >= static_cast<float>(levelDataModel->requireValue))
                decision = 1;
            break;
        case QuestType::FillupEnergy:
            if (timeUp) decision = -1;
            else if (ev == GameEventType::COMPLETE_FILL_UP) decision = 1;
            break;
    }
    // A quest event that arrives outside play, such as a late token after the result, changes
    // nothing.
    if (decision != 0 && levelStates->IsGamePlaying()) TriggerWinOrLose(decision > 0, false);
}

void DemoManager::TriggerWinOrLose(bool isWin, bool playerDead) {
    if (!levelStates) return;
    // The state is set before any event goes out, so listeners that read levelStates already find
    // the result.
    levelStates->ChangeGameState(isWin ? GameState::Win : GameState::Fail);
    if (sound_) sound_->FadeTrack(AudioTrack::Music, 0.2f, 3.0f, Ease::InCubic);
    if (!playerDead) bus().Publish(PlayerHideEvent{});
    const int n = LevelNumber();
    // Only a first completion counts towards the achievement. The check has to stay ahead of
    // GAME_COMPLETE: a listener saving the completion on that event would make a first win look
    // like a repeat.
    if (isWin && !GameSaver::IsLevelCompleted(n)) MyAchievementEvent::Trigger(bus(), AchievementConstants::COMPLETE_LEVEL, 1);
    bus().Publish(MyGameEvent(isWin ? GameEventType::GAME_COMPLETE : GameEventType::GAME_FAILED));
    // A death on level 7 therefore logs two entries, Campain_Dead_7 from the listener in Awake and
    // then Campain_Fail_7 here.
    LevelEnd((isWin ? "Campain_Win_" : "Campain_Fail_") + std::to_string(n));
}

void DemoManager::ChangeScene(const std::string& sceneName) {
    GameGlobalState::LastSceneGroup = SceneGroup::LEVEL;
    if (sceneTransition) sceneTransition->LoadScene(sceneName, LoadSceneMode::Single, true);
    else engine().scenes().LoadScene(sceneName);
    if (sound_) sound_->StopPlaylist(GameConstants::SOUND_LEVEL_ID);
}

void DemoManager::RestartLevel() {
    // The installer picks the level from this index when the scene is built again, so it is set
    // before the reload is asked for.
    GameGlobalState::PlayLevelIndex = LevelNumber();
    GameGlobalState::Retrying = true;
    GameGlobalState::LastSceneGroup = SceneGroup::LEVEL;
    if (sceneTransition) sceneTransition->ReloadScence();
    else engine().scenes().ReloadActive();
}

void DemoManager::NextLevel() {
    const int n = LevelNumber();
    GameGlobalState::PlayLevelIndex = n + 1;
    GameGlobalState::LastSceneGroup = SceneGroup::LEVEL;
    // Past the last level the player goes to the level list. With 20 levels, finishing 19 gives 20
    // < 20, false, so "Level" loads; finishing 20 gives 20 < 21, so "Levels" loads, as
    // DemoInstaller would refuse index 21.
    const std::string next = GameGlobalState::LEVELS_COUNT() < n + 1 ? "Levels" : "Level";
    if (sceneTransition) sceneTransition->LoadScene(next, LoadSceneMode::Single, true);
    else engine().scenes().LoadScene(next);
}

void DemoManager::SkipLevel() {
    if (isLoadingAds) return;
    isLoadingAds = true;
    // Stays empty when the scene has no DialogManager; loadEnded then only clears the flag.
    Ref<LoadingModal> modal;
    if (DialogManager* dialogs = DialogManager::Find(scene())) modal = dialogs->ShowLoadingModal("Loading...");
    // The level may be gone by the time the video answers: every callback checks first.
    Ref<DemoManager> self = SelfRef<DemoManager>();
    // Passed for two of the ad callbacks, so whichever of them runs lifts the block on restart,
    // next and skip.
    auto loadEnded = [self, modal] {
        if (LoadingModal* m = modal.Get()) m->Hide();
        if (DemoManager* d = self.Get()) d->isLoadingAds = false;
    };
    AdsHelper::ShowRewardedAds([](const AdReward&) {}, loadEnded, loadEnded, [self] {
        DemoManager* d = self.Get();
        if (!d) return;
        GameSaver::UnlockNextLevel(d->LevelNumber());
        // Called directly and not through NEXT_LEVEL, so it goes ahead even if isLoadingAds is
        // still set. The unlock comes first, so it is made before the scene change is requested.
        d->NextLevel();
    });
}

}  // namespace lumen
