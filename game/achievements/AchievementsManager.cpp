/*
 * Fills the achievements screen over time: Start begins the delayed wiring of the back button,
 * loads the list and the progress through the service, and subscribes a timer whose ticks each
 * bind the next row. Inject has to run before Start, because service_ and sound_ are set only
 * there. The timer subscription goes into disposables, the bag also handed to the button wiring,
 * and OnDestroy disposes it. Callbacks that can fire later hold a Ref and test it before they
 * touch the manager.
 */
#include "game/achievements/AchievementsManager.h"

#include "engine/audio/SoundManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/di/Container.h"
#include "engine/services/AchievementsService.h"
#include "engine/timing/Rx.h"
#include "engine/ui/RectTransform.h"
#include "game/achievements/AchievementList.h"
#include "game/achievements/AchievementsInstaller.h"
#include "game/achievements/ItemAchievement.h"
#include "game/core/SceneTransition.h"
#include "game/ui/menus/MenuNavigator.h"

namespace lumen {

void AchievementsManager::Inject(Container& container) {
    // A transition or template set beforehand wins over the container's.
    if (!sceneTransition) sceneTransition = container.Resolve<SceneTransition>();
    if (!itemPrefab)
        if (Prefab* p = container.ResolveId<Prefab>(AchievementsInstaller::ITEM_PREFAB_ID)) itemPrefab = *p;
    service_ = container.Resolve<AchievementsService>();
    sound_ = container.Resolve<SoundManager>();
}

void AchievementsManager::Start() {
    StartRoutine(WireButtonLater());
    BuildList();
    MenuNavigator::EnterMenu(sound_);
}

void AchievementsManager::Update() {
    if (engine().input().KeyPressed("Escape")) DelayToNavigate("Main");
}

void AchievementsManager::OnDestroy() { disposables.Dispose(); }

Routine AchievementsManager::WireButtonLater() {
    co_await Wait(BUTTON_DELAY);
    Ref<AchievementsManager> self = SelfRef<AchievementsManager>();
    MenuNavigator::Wire(
        scene(), "BTN_Back",
        [self] {
            if (AchievementsManager* m = self.Get()) m->DelayToNavigate("Main");
        },
        disposables);
}

void AchievementsManager::BuildList() {
    next_ = 0;
    bound_ = 0;
    // Without a service the list counts as complete with no rows, so code waiting on
    // ListComplete() does not wait forever.
    if (!service_) {
        Log::Warning("AchievementsManager: no achievements service");
        listComplete_ = true;
        return;
    }
    // The definitions go in before the progress is loaded, and the row count is read after both.
    // With no list asset the service keeps the list it already has.
    if (auto list = engine().resources().GetAsset<AchievementList>(AchievementListPath)) service_->LoadList(*list);
    service_->LoadProgress();
    const size_t count = service_->List().size();
    listComplete_ = count == 0;
    if (listComplete_) return;
    Ref<AchievementsManager> self = SelfRef<AchievementsManager>();
    disposables.Add(Interval(engine(), ITEM_INTERVAL)
                        .Take(static_cast<int>(count))
                        .Subscribe(
                            [self](int64_t) {
                                // next_ advances even when BindOne fails, so one bad row is
                                // skipped rather than retried, and ItemCount() can end below the
                                // list size.
                                if (AchievementsManager* m = self.Get()) m->BindOne(m->next_++);
                            },
                            [self] {
                                if (AchievementsManager* m = self.Get()) m->listComplete_ = true;
                            }));
}

void AchievementsManager::BindOne(size_t index) {
    GameObject* parent = scene().Find("ListContent");
    const auto& list = service_->List();
    if (!parent || !itemPrefab || index >= list.size()) {
        Log::Error("AchievementsManager: cannot add row " + std::to_string(index));
        return;
    }
    GameObject& go = scene().Instantiate(itemPrefab, parent);
    go.name = "Item_" + list[index].definition.identifier;
    if (auto* item = go.GetComponent<ItemAchievement>()) item->Bind(list[index]);
    if (itemPitch > 0)
        if (auto* rt = go.GetComponent<RectTransform>()) {
            // Rows run downward from y 0: with a pitch of 100, index 2 sits at -200 and the
            // content grows to 300, so the scrollable height follows the rows added so far.
            rt->anchoredPosition = {rt->anchoredPosition.x, -itemPitch * static_cast<float>(index)};
            if (auto* content = parent->GetComponent<RectTransform>())
                content->sizeDelta = {content->sizeDelta.x, itemPitch * static_cast<float>(index + 1)};
        }
    ++bound_;
}

void AchievementsManager::DelayToNavigate(const std::string& sceneName) {
    // The flag is not cleared again in this class, so Escape and the back button together start a
    // single transition.
    if (navigating_) return;
    navigating_ = true;
    MenuNavigator::DelayToNavigate(*this, sceneTransition, sceneName, "FB_Hide");
}

}  // namespace lumen
