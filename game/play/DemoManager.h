#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "game/core/GameEnums.h"

namespace lumen {

class Analytics;
class LevelStates;
class SceneTransition;
class SoundManager;
struct LevelDataModel;
struct MyGameEvent;

/// The campaign level controller: starts the level music, decides win or loss from the
/// level's quest, announces the result, and carries out the pause menu's and the result
/// screens' navigation (home, level list, restart, skip, next).
class DemoManager : public Component {
public:
    std::shared_ptr<LevelDataModel> levelDataModel;
    std::shared_ptr<LevelStates> levelStates;
    SceneTransition* sceneTransition = nullptr;
    bool isLoadingAds = false;

    void Inject(Container& container) override;
    void Awake() override;
    void Start() override;

    void PlaySound();
    void checkQuestComplete(GameEventType ev);
    void TriggerWinOrLose(bool isWin, bool playerDead);
    void ChangeScene(const std::string& sceneName);
    void RestartLevel();
    void NextLevel();
    /// Requests a rewarded video; once it is closed the next level opens and is loaded.
    void SkipLevel();
    /// The level's number in the campaign (0 for a level outside it).
    int LevelNumber() const;

private:
    void OnGameEvent(const MyGameEvent& e);
    void LevelEnd(const std::string& value);

    SoundManager* sound_ = nullptr;
    Analytics* analytics_ = nullptr;
};

}  // namespace lumen
