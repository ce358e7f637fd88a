#pragma once
// The HUD of the survival scene: it creates the achievement toast on the first unlock (and
// hands that unlock on to it), and on the run's GAME_COMPLETE it creates and shows the end
// screen once, with the toast kept in front of it. It has no quest widget.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "game/core/GameEnums.h"

namespace lumen {

class Canvas;
class Container;
class GameObject;
class SurvivalEndUI;
struct LevelDataModel;

class InGameSurvivalUIManager : public Component {
public:
    Prefab achievementDisplayerPref;
    Prefab levelCompleteUIPref;  ///< the SurvivalEndUI screen
    Container* diContainer = nullptr;
    std::shared_ptr<GameMode> gameMode;
    std::shared_ptr<LevelDataModel> levelDataModel;
    /// Parent of everything the manager creates: the first canvas at or below it.
    Ref<Canvas> canvas;
    Ref<GameObject> achievementDisplayer;
    Ref<SurvivalEndUI> survivalEndUI;

    void Inject(Container& container) override;
    void Awake() override;
    void Start() override;

private:
    void ShowEndScreen();
    /// Instantiates `prefab` under the canvas through the container, named after it.
    GameObject* Create(const Prefab& prefab);

    bool endShown_ = false;
};

}  // namespace lumen
