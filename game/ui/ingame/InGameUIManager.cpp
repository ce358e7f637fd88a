/*
 * Builds the campaign HUD in response to events and the quest type. Awake subscribes, and Start
 * schedules the progress widget the injected level model asks for. The first win or loss claims
 * resultShown_ and reaches ShowResult either directly or through the ShowResultWhenDue routine.
 * Each created screen is kept in a reference slot, which is checked before another is built.
 */
#include "game/ui/ingame/InGameUIManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/di/Container.h"
#include "engine/services/AchievementsService.h"
#include "engine/ui/Canvas.h"
#include "game/achievements/AchivementDisplayer.h"
#include "game/core/GameEvents.h"
#include "game/core/LevelDataModel.h"
#include "game/play/DeathMoment.h"
#include "game/player/Player.h"
#include "game/ui/ingame/BasePopup.h"

namespace lumen {

void InGameUIManager::Inject(Container& container) {
    diContainer = &container;
    gameMode = container.ResolveShared<GameMode>();
    levelDataModel = container.ResolveShared<LevelDataModel>();
}

void InGameUIManager::Awake() {
    Listen<MyGameEvent>([this](const MyGameEvent& e) { OnGameEvent(e.type); });
    Listen<LevelModelChangeEvent>([this](const LevelModelChangeEvent& e) { levelDataModel = e.newModel; });
    Listen<AchievementUnlockedEvent>([this](const AchievementUnlockedEvent& e) {
        // A living toast takes later unlocks itself; a new one is made only once the reference is
        // empty.
        if (achievementDisplayer) return;
        GameObject* toast = Create(achievementDisplayerPref);
        if (!toast) return;
        achievementDisplayer = toast->ref();
        // The toast listens from now on; hand it the unlock that made it directly. Publishing
        // it again would let every other listener (the rules, with their side effects) hear
        // the same unlock twice.
        if (auto* displayer = toast->GetComponent<AchivementDisplayer>()) displayer->Display(e.achievement);
    });
}

void InGameUIManager::Start() {
    if (Canvas* c = gameObject().GetComponentInChildren<Canvas>(true)) canvas = c->SelfRef<Canvas>();
    if (!levelDataModel) return;
    switch (levelDataModel->questType) {
        case QuestType::FillupEnergy: StartRoutine(AddQuestWidget(fillUpProgressPref), "quest widget"); break;
        case QuestType::CollectToken: StartRoutine(AddQuestWidget(tokenProgressPref), "quest widget"); break;
        case QuestType::Survival: break;
    }
}

// The prefab is taken by value so that the coroutine frame holds its own copy across the wait.
Routine InGameUIManager::AddQuestWidget(Prefab prefab) {
    co_await Wait(QuestWidgetDelay);
    if (GameObject* widget = Create(prefab)) widget->transform().SetSiblingIndex(0);
}

// Repeats the search from Start while no canvas is known, since an unlock can arrive earlier.
// Falling back to the manager's own object means the result is never null.
GameObject* InGameUIManager::Parent() {
    if (!canvas)
        if (Canvas* c = gameObject().GetComponentInChildren<Canvas>(true)) canvas = c->SelfRef<Canvas>();
    if (Canvas* c = canvas.Get()) return &c->gameObject();
    return &gameObject();
}

GameObject* InGameUIManager::Create(const Prefab& prefab) {
    if (!prefab) {
        Log::Warning("InGameUIManager: a template is missing, nothing is shown");
        return nullptr;
    }
    GameObject& go = scene().Instantiate(prefab, Parent(), diContainer);
    go.name = prefab.name;
    return &go;
}

void InGameUIManager::OnGameEvent(GameEventType type) {
    if (resultShown_) return;
    // The slot and template are picked together, so both outcomes share the rest of the path.
    Ref<GameObject>* slot = nullptr;
    const Prefab* prefab = nullptr;
    if (type == GameEventType::GAME_FAILED) {
        slot = &levelFailUI;
        prefab = &levelFailUIPref;
    } else if (type == GameEventType::GAME_COMPLETE) {
        slot = &levelCompleteUI;
        prefab = &levelCompleteUIPref;
    } else {
        return;
    }
    // Claimed before any waiting, so a GAME_COMPLETE that arrives while a death is still playing
    // out is dropped too.
    resultShown_ = true;  // one result per level, whatever comes next
    if (*slot) return;
    const Player* player = scene().FindObjectOfType<Player>();
    // Waiting needs a failure, a dead player and a DeathMoment in the scene. A failure with the
    // player still alive shows its screen at once.
    if (type == GameEventType::GAME_FAILED && player && player->IsDead() && scene().FindObjectOfType<DeathMoment>()) {
        StartRoutine(ShowResultWhenDue(slot, *prefab), "result");
        return;
    }
    ShowResult(slot, *prefab);
}

// The slot points at a member of this manager, so it is valid only while the manager lives.
Routine InGameUIManager::ShowResultWhenDue(Ref<GameObject>* slot, Prefab prefab) {
    // The death that caused the failure is announced in the same delivery as the failure
    // itself; a step later the death moment is sure to have started.
    co_await NextFrame();
    const DeathMoment* moment = scene().FindObjectOfType<DeathMoment>();
    while (moment && !moment->CardDue()) {
        co_await NextFrame();
        // Searched again after each frame, because the object may have been destroyed meanwhile
        // and the old pointer would dangle. If it is gone, the wait ends as if the card were due.
        moment = scene().FindObjectOfType<DeathMoment>();
    }
    ShowResult(slot, prefab);
}

void InGameUIManager::ShowResult(Ref<GameObject>* slot, const Prefab& prefab) {
    if (*slot) return;
    GameObject* screen = Create(prefab);
    if (!screen) return;
    *slot = screen->ref();
    screen->transform().SetAsLastSibling();
    // Has to follow the screen's own move, or the screen would cover the toast.
    if (GameObject* toast = achievementDisplayer.Get()) toast->transform().SetAsLastSibling();
    // A template without a BasePopup is still created, but gets no Show call.
    if (auto* popup = screen->GetComponent<BasePopup>()) popup->Show();
}

}  // namespace lumen
