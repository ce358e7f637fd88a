/*
 * Builds the level list one tick at a time and turns taps, Escape and the unlock button into scene
 * loads or a rewarded video. Start loads the save, wires the buttons and starts the timer whose
 * ticks call BindOne; when the timer ends, the list scrolls to the current level. An item tap
 * stores its level and goes through BeginPlaying and DelayToNavigate to NavigateAfter, which loads
 * the scene after the leave delay. Callbacks hold a Ref to the manager and check it, so one that
 * fires late skips a manager that is gone. Inject has to run before Start, which uses sound_.
 */
#include "game/ui/menus/LevelsManager.h"

#include <algorithm>
#include <cstdio>
#include <exception>

#include "engine/audio/SoundManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/di/Container.h"
#include "engine/timing/Rx.h"
#include "engine/timing/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "game/ads/AdsHelper.h"
#include "game/core/GameGlobalState.h"
#include "game/core/GameSaver.h"
#include "game/core/HapticHelper.h"
#include "game/core/SceneTransition.h"
#include "game/ui/menus/DialogManager.h"
#include "game/ui/menus/ItemLevel.h"
#include "game/ui/menus/LevelsInstaller.h"
#include "game/ui/menus/LoadingModal.h"
#include "game/ui/menus/MenuNavigator.h"

namespace lumen {

// Values assigned beforehand win over the container's; only the sound manager is always taken from
// it.
void LevelsManager::Inject(Container& container) {
    if (!sceneTransition) sceneTransition = container.Resolve<SceneTransition>();
    if (!itemPrefab)
        if (Prefab* p = container.ResolveId<Prefab>(LevelsInstaller::ITEM_PREFAB_ID)) itemPrefab = *p;
    sound_ = container.Resolve<SoundManager>();
}

void LevelsManager::Start() {
    // Comes first because the current level and the lock records are read from the save further
    // down.
    GameSaver::Load();
    dialogManager = DialogManager::Find(scene());
    Scene& s = scene();
    if (GameObject* view = s.Find("Scroll View"))
        if (auto* scroll = view->GetComponent<ScrollView>()) scrollRect = scroll->SelfRef<ScrollView>();
    Ref<LevelsManager> self = SelfRef<LevelsManager>();
    btnUnlock = MenuNavigator::Wire(
        s, "BTN_Unlock_Levels",
        [self] {
            if (LevelsManager* m = self.Get()) m->UnlockByVideo();
        },
        disposable);
    MenuNavigator::Wire(
        s, "BTN_Back",
        [self] {
            if (LevelsManager* m = self.Get()) m->DelayToNavigate("Main", "FB_Hide");
        },
        disposable);
    BindLevelsData();
    selectedLevel = GameSaver::CurrentLevel();
    // Has to follow the wiring above: it shows or hides the button through btnUnlock, which is
    // empty until Wire returns.
    UpdateStats();
    MenuNavigator::EnterMenu(sound_);
}

void LevelsManager::Update() {
    // The video card has its own close button; leaving under it would lose its close callback.
    if (engine().input().KeyPressed("Escape") && !adOnScreen_ && !isLoadingAds) DelayToNavigate("Main", "FB_Hide");
}

void LevelsManager::OnDestroy() { disposable.Dispose(); }

GameObject* LevelsManager::ListParent() const { return scene().Find("List_Item"); }

// Starts the list afresh with one timer tick per level; at 0.005 s a tick, 100 levels take about
// half a second of game time. With no levels the list counts as complete at once, and neither
// timer nor scroll starts.
void LevelsManager::BindLevelsData() {
    k_ = 1;
    bound_ = 0;
    listComplete_ = false;
    const int count = GameGlobalState::LEVELS_COUNT();
    if (count <= 0) {
        listComplete_ = true;
        return;
    }
    Ref<LevelsManager> self = SelfRef<LevelsManager>();
    disposable.Add(Interval(engine(), ITEM_INTERVAL)
                       .Take(count)
                       .Subscribe(
                           [self](int64_t) {
                               if (LevelsManager* m = self.Get()) m->BindOne(m->k_);
                           },
                           [self] {
                               LevelsManager* m = self.Get();
                               if (!m) return;
                               // The scroll waits for this point because its target is worked out
                               // from the number of children in the list.
                               m->k_ = 1;
                               m->listComplete_ = true;
                               m->ScrollToPosition(GameSaver::CurrentLevel());
                           }));
}

// Adds the item of level k (1-based). A failure is logged here and does not escape into the timer.
void LevelsManager::BindOne(int k) {
    try {
        GameObject* parent = ListParent();
        if (!parent) throw std::runtime_error("the scene has no List_Item");
        if (!itemPrefab) throw std::runtime_error("no item template");
        // The levels vector is 0-based, so level 1 is entry 0; at() throws when there are fewer
        // entries than LEVELS_COUNT, and the handler below logs it.
        const auto& model = GameGlobalState::levels.at(static_cast<size_t>(k - 1));
        GameObject& go = scene().Instantiate(itemPrefab, parent, &scene().container());
        go.name = "Item_Level_" + std::to_string(k);
        auto* item = go.GetComponent<ItemLevel>();
        if (!item) throw std::runtime_error("the item template has no ItemLevel");
        char number[16];
        // Pads to three digits, so level 7 reads "007 - " and its description; a level without a
        // model keeps an empty description.
        std::snprintf(number, sizeof number, "%03d", k);
        const std::string displayName = std::string(number) + " - " + (model ? model->description : std::string());
        const LevelData& record = GameSaver::GetLevel(k);
        Ref<LevelsManager> self = SelfRef<LevelsManager>();
        Ref<ItemLevel> itemRef = item->SelfRef<ItemLevel>();
        item->Bind(k, displayName, record.isLocked, record.isCompleted, [self, itemRef] {
            LevelsManager* m = self.Get();
            ItemLevel* it = itemRef.Get();
            if (!m || !it) return;
            // The number is read from the item at the time of the tap, and selectedLevel must be
            // set before BeginPlaying, which reads it.
            m->selectedLevel = it->level;
            m->BeginPlaying();
        });
        item->ShowBest(record.bestScore);
        PlaceItem(go, k);
        if (k == GameSaver::CurrentLevel())
            if (Button* b = item->GetButton()) b->Select();
        // Both counters move only after the whole item succeeded. After a failure the next tick
        // tries the same k again, but the failed tick is spent: with 10 levels and one failed tick
        // the list ends with 9 items.
        ++bound_;
        ++k_;
    } catch (const std::exception& e) {
        Log::Error("Could not add the item of level " + std::to_string(k) + ": " + e.what());
    }
}

// Places item k by hand, downwards from the top: with a pitch of 120, level 3 sits at y = -240 and
// the content becomes 360 high. Items must arrive in rising k, since the height is set from the
// latest one.
void LevelsManager::PlaceItem(GameObject& item, int k) {
    if (itemPitch <= 0) return;
    auto* rt = item.GetComponent<RectTransform>();
    if (!rt) return;
    rt->anchoredPosition = {rt->anchoredPosition.x, -itemPitch * static_cast<float>(k - 1)};
    // The content grows with the list, so the scroll view can reach every item.
    if (GameObject* parent = ListParent())
        if (auto* content = parent->GetComponent<RectTransform>())
            content->sizeDelta = {content->sizeDelta.x, itemPitch * static_cast<float>(k)};
}

void LevelsManager::ScrollToPosition(int levelIndex) {
    if (isScrolling) return;
    ScrollView* scroll = scrollRect.Get();
    if (!scroll) return;
    const int a = std::max(0, levelIndex - 1);
    const float duration = std::max(0.2f, static_cast<float>(a) * 0.005f);
    int c = 0;
    if (RectTransform* content = scroll->content.Get()) c = content->gameObject().transform().childCount();
    // An empty list would divide by zero, so it stays at the top; the clamp covers a level number
    // beyond the child count.
    const float target = c > 0 ? std::clamp(1.0f - static_cast<float>(a) / static_cast<float>(c), 0.0f, 1.0f) : 1.0f;
    Ref<ScrollView> ref = scrollRect;
    Ref<LevelsManager> self = SelfRef<LevelsManager>();
    // Set before the tween is made and cleared only by its OnKill callback; until then further
    // scroll requests are dropped.
    isScrolling = true;
    engine()
        .Service<TweenManager>()
        .FloatTween(scroll->verticalNormalizedPosition(), target, duration,
                    [ref](float v) {
                        if (ScrollView* s = ref.Get()) s->SetVerticalNormalizedPosition(v);
                    })
        .SetEase(Ease::OutCubic)
        .SetUnscaled()
        .SetTarget(ref)
        .OnKill([self] {
            if (LevelsManager* m = self.Get()) m->isScrolling = false;
        });
}

void LevelsManager::UpdateStats() {
    int lockedCount = 0;
    for (int k = 1; k <= GameGlobalState::LEVELS_COUNT(); ++k)
        if (GameSaver::GetLevel(k).isLocked) ++lockedCount;
    if (Button* b = btnUnlock.Get()) b->gameObject().SetActive(lockedCount > 0);
}

// Does nothing without a selection or once a scene change is under way. A locked level gives only
// a haptic tick in a release build; other builds start it.
void LevelsManager::BeginPlaying() {
    if (selectedLevel == -1 || navigating_) return;
    if (GameSaver::GetLevel(selectedLevel).isLocked && GameGlobalState::BuildType == GameBuildMode::RELEASE) {
        HapticHelper::PlayPreset(HapticPreset::MediumImpact);
        return;
    }
    // Written before the delay starts, so the choice is fixed even if selectedLevel changes during
    // the wait.
    GameGlobalState::PlayLevelIndex = selectedLevel;
    DelayToNavigate("Level", "FB_Play");
}

void LevelsManager::DelayToNavigate(const std::string& sceneName, const std::string& feedbackName) {
    // Nothing sets navigating_ back, so the first request wins and later taps or Escape presses
    // are ignored until the scene changes.
    if (navigating_) return;
    navigating_ = true;
    // "Level" hands the music over to play, while "Main" leaves the menu music running.
    if (MenuNavigator::IsPlayScene(sceneName)) MenuNavigator::LeaveForPlay(sound_);
    MenuNavigator::PlayFeedback(scene(), feedbackName);
    StartRoutine(NavigateAfter(sceneName));
}

// Takes the name by value: the coroutine goes on after the caller's string is gone, so a reference
// would dangle across the wait.
Routine LevelsManager::NavigateAfter(std::string sceneName) {
    co_await Wait(MenuNavigator::NAVIGATE_DELAY);
    // EnterMenu reads this in the next menu scene; MENU there means that the music is not resumed
    // again.
    GameGlobalState::LastSceneGroup = SceneGroup::MENU;
    if (sceneTransition)
        sceneTransition->LoadScene(sceneName, LoadSceneMode::Single, false);
    else
        engine().scenes().LoadScene(sceneName);
}

// Shows the loading modal, requests the video and unlocks one level in the last callback. A second
// tap during the request is dropped.
void LevelsManager::UnlockByVideo() {
    if (isLoadingAds) return;
    isLoadingAds = true;
    Ref<LoadingModal> modal;
    if (dialogManager) modal = dialogManager->ShowLoadingModal("Loading...");
    Ref<LevelsManager> self = SelfRef<LevelsManager>();
    // Shared by both outcomes of the request: the modal goes and isLoadingAds is cleared. A loaded
    // video also sets adOnScreen_, which keeps Escape blocked until the last callback clears it.
    auto loadEnded = [self, modal](bool loaded) {
        if (LoadingModal* m = modal.Get()) m->Hide();
        if (LevelsManager* m = self.Get()) {
            m->isLoadingAds = false;
            m->adOnScreen_ = loaded;
        }
    };
    AdsHelper::ShowRewardedAds([](const AdReward&) {}, [loadEnded] { loadEnded(true); },
                               [loadEnded] { loadEnded(false); },
                               [self] {
                                   // Done before the manager is checked, so the unlock is saved to
                                   // the game state even when the screen has gone.
                                   GameSaver::UnlockNextLevels(1);
                                   LevelsManager* m = self.Get();
                                   if (!m) return;
                                   m->adOnScreen_ = false;
                                   MenuNavigator::PlayFeedback(m->scene(), "FB_Unlocked_Success");
                                   m->RefreshItems();
                               });
}

// Matches items to levels by position: the n-th child of the list parent is given the record of
// level n. The count also advances past children without an ItemLevel, so reordering or inserting
// children would shift the records.
void LevelsManager::RefreshItems() {
    GameObject* parent = ListParent();
    if (!parent) return;
    int k = 1;
    for (Transform* child : parent->transform().children()) {
        if (auto* item = child->gameObject().GetComponent<ItemLevel>()) {
            const LevelData& record = GameSaver::GetLevel(k);
            item->RefreshStatus(record.isLocked, record.isCompleted);
            item->ShowBest(record.bestScore);
        }
        ++k;
    }
}

}  // namespace lumen
