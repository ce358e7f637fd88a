/*
 * Turns events of a survival run into screens placed under one canvas. Awake subscribes to the
 * events, and both the toast and the end screen are built through Create, which reports a missing
 * template by returning null. The references to what was created decide whether a later event
 * builds anything new.
 */
#include "game/ui/ingame/InGameSurvivalUIManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/di/Container.h"
#include "engine/services/AchievementsService.h"
#include "engine/ui/Canvas.h"
#include "game/core/GameEvents.h"
#include "game/core/LevelDataModel.h"
#include "game/ui/ingame/SurvivalEndUI.h"

namespace lumen {

void InGameSurvivalUIManager::Inject(Container& container) {
    diContainer = &container;
    gameMode = container.ResolveShared<GameMode>();
    levelDataModel = container.ResolveShared<LevelDataModel>();
}

void InGameSurvivalUIManager::Awake() {
    Listen<MyGameEvent>([this](const MyGameEvent& e) {
        if (e.type == GameEventType::GAME_COMPLETE) ShowEndScreen();
    });
    Listen<LevelModelChangeEvent>([this](const LevelModelChangeEvent& e) { levelDataModel = e.newModel; });
    Listen<AchievementUnlockedEvent>([this](const AchievementUnlockedEvent& e) {
        // While a toast is alive it handles unlocks itself. The event published below can reach
        // this listener again, and this check keeps it from creating a second toast, so the
        // reference has to be set before publishing.
        if (achievementDisplayer) return;
        GameObject* toast = Create(achievementDisplayerPref);
        if (!toast) return;
        achievementDisplayer = toast->ref();
        // The toast listens from now on; hand it the unlock that made it.
        bus().Publish(e);
    });
}

void InGameSurvivalUIManager::Start() {
    if (Canvas* c = gameObject().GetComponentInChildren<Canvas>(true)) canvas = c->SelfRef<Canvas>();
}

void InGameSurvivalUIManager::ShowEndScreen() {
    if (endShown_) return;  // one end screen per run, whatever comes next
    // Set before the screen is created, so a failed creation is not tried again on a later event.
    endShown_ = true;
    if (!survivalEndUI) {
        GameObject* screen = Create(levelCompleteUIPref);
        if (!screen) return;
        screen->transform().SetAsLastSibling();
        // The toast moves after the screen, because the last one moved ends up as the last
        // sibling, in front.
        if (GameObject* toast = achievementDisplayer.Get()) toast->transform().SetAsLastSibling();
        auto* ui = screen->GetComponent<SurvivalEndUI>();
        if (!ui) {
            Log::Warning("InGameSurvivalUIManager: the end screen template has no SurvivalEndUI");
            return;
        }
        survivalEndUI = ui->SelfRef<SurvivalEndUI>();
    }
    if (SurvivalEndUI* ui = survivalEndUI.Get()) ui->Show();
}

GameObject* InGameSurvivalUIManager::Create(const Prefab& prefab) {
    if (!prefab) {
        Log::Warning("InGameSurvivalUIManager: a template is missing, nothing is shown");
        return nullptr;
    }
    GameObject* parent = &gameObject();
    // Listeners are active from Awake, so an event may need a parent before Start has found the
    // canvas. Without a canvas the manager's own object is the parent.
    if (!canvas)
        if (Canvas* c = gameObject().GetComponentInChildren<Canvas>(true)) canvas = c->SelfRef<Canvas>();
    if (Canvas* c = canvas.Get()) parent = &c->gameObject();
    GameObject& go = scene().Instantiate(prefab, parent, diContainer);
    go.name = prefab.name;
    return &go;
}

}  // namespace lumen
