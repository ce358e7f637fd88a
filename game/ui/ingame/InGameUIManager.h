#pragma once
// The HUD of a campaign level. 1.5 s of game time after start it adds the quest's progress
// widget behind everything else on its canvas; it creates the achievement toast on the first
// unlock (and hands that unlock on to it); and it creates and shows the result screen of the
// level's first GAME_COMPLETE or GAME_FAILED. Later results are ignored, so at most one
// screen ever shows. A failure by death waits for the scene's DeathMoment to run its course,
// so the player sees what hit them before the card covers the arena.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/timing/Routine.h"
#include "game/core/GameEnums.h"

namespace lumen {

class Canvas;
class Container;
class GameObject;
struct LevelDataModel;

class InGameUIManager : public Component {
public:
    /// Seconds of game time before the quest widget appears.
    static constexpr float QuestWidgetDelay = 1.5f;

    Prefab fillUpProgressPref;
    Prefab tokenProgressPref;
    Prefab achievementDisplayerPref;
    Prefab levelCompleteUIPref;
    Prefab levelFailUIPref;
    Container* diContainer = nullptr;
    std::shared_ptr<GameMode> gameMode;
    std::shared_ptr<LevelDataModel> levelDataModel;
    /// Parent of everything the manager creates: the first canvas at or below it.
    Ref<Canvas> canvas;
    Ref<GameObject> achievementDisplayer, levelCompleteUI, levelFailUI;

    void Inject(Container& container) override;
    void Awake() override;
    void Start() override;

private:
    Routine AddQuestWidget(Prefab prefab);
    Routine ShowResultWhenDue(Ref<GameObject>* slot, Prefab prefab);
    void ShowResult(Ref<GameObject>* slot, const Prefab& prefab);
    void OnGameEvent(GameEventType type);
    /// Instantiates `prefab` under the canvas through the container, named after it.
    GameObject* Create(const Prefab& prefab);
    GameObject* Parent();

    bool resultShown_ = false;
};

}  // namespace lumen
