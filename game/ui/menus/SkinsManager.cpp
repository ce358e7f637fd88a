/*
 * Builds the card list over time and keeps it matched to the skin stored in GameSaver. Start sorts
 * the styles and settles a selection, then BindPlayersData starts an interval whose ticks call
 * BindOne with the next index_. When the interval completes, UpdateListStatus marks the cards
 * added since the first refresh. A tap on a card comes back through Select, which stores the code
 * before UpdateListStatus reads it again, so GameSaver, not skinSelected, decides which card is
 * marked.
 */
#include "game/ui/menus/SkinsManager.h"

#include <algorithm>

#include "engine/audio/SoundManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/di/Container.h"
#include "engine/services/Analytics.h"
#include "engine/timing/Rx.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameSaver.h"
#include "game/core/SceneTransition.h"
#include "game/core/SkinItemModel.h"
#include "game/ui/menus/ItemPlayer.h"
#include "game/ui/menus/MenuNavigator.h"
#include "game/ui/menus/SkinsInstaller.h"

namespace lumen {

void SkinsManager::Inject(Container& container) {
    if (!sceneTransition) sceneTransition = container.Resolve<SceneTransition>();
    if (!itemPrefab)
        if (Prefab* p = container.ResolveId<Prefab>(SkinsInstaller::ITEM_PREFAB_ID)) itemPrefab = *p;
    // Unlike the prefab and the transition, a bound name replaces the one already set on this
    // component.
    if (std::string* name = container.ResolveId<std::string>(SkinsInstaller::LIST_VIEW_ID)) listItemName = *name;
    sound_ = container.Resolve<SoundManager>();
    analytics_ = container.Resolve<Analytics>();
}

void SkinsManager::Start() {
    GameSaver::Load();
    skinModels = engine().resources().AssetsIn<SkinItemModel>(SKINS_FOLDER);
    // Stable, so styles with equal requireScore keep the order in which the resource folder gave
    // them.
    std::stable_sort(skinModels.begin(), skinModels.end(),
                     [](const auto& a, const auto& b) { return a->requireScore < b->requireScore; });
    if (GameSaver::IsSkinSelected("")) {
        // Without a default style the selection stays empty; the spawner then picks its own.
        auto first = std::find_if(skinModels.begin(), skinModels.end(), [](const auto& s) { return s->isDefault; });
        if (first != skinModels.end()) GameSaver::SelectSkin((*first)->code);
    }
    Ref<SkinsManager> self = SelfRef<SkinsManager>();
    MenuNavigator::Wire(
        scene(), "BTN_Back",
        [self] {
            if (SkinsManager* m = self.Get()) m->DelayToNavigate("Main");
        },
        disposable);
    BindPlayersData();
    UpdateListStatus();
    MenuNavigator::EnterMenu(sound_);
}

void SkinsManager::Update() {
    if (engine().input().KeyPressed("Escape")) DelayToNavigate("Main");
}

void SkinsManager::OnDestroy() { disposable.Dispose(); }

GameObject* SkinsManager::ListParent() const { return scene().Find(listItemName); }

void SkinsManager::BindPlayersData() {
    index_ = 0;
    bound_ = 0;
    // With no styles the list counts as complete at once, since no interval is started that could
    // report it.
    listComplete_ = skinModels.empty();
    if (listComplete_) return;
    Ref<SkinsManager> self = SelfRef<SkinsManager>();
    disposable.Add(Interval(engine(), ITEM_INTERVAL)
                       .Take(static_cast<int>(skinModels.size()))
                       .Subscribe(
                           [self](int64_t) {
                               // index_ moves on even when BindOne gives up, so one failed card
                               // does not hold back the next.
                               if (SkinsManager* m = self.Get()) m->BindOne(m->index_++);
                           },
                           [self] {
                               if (SkinsManager* m = self.Get()) {
                                   m->listComplete_ = true;
                                   m->UpdateListStatus();
                               }
                           }));
}

void SkinsManager::BindOne(size_t index) {
    GameObject* parent = ListParent();
    if (!parent || !itemPrefab || index >= skinModels.size()) {
        Log::Error("SkinsManager: cannot add the card of style " + std::to_string(index));
        return;
    }
    std::shared_ptr<SkinItemModel> skin = skinModels[index];
    GameObject& go = scene().Instantiate(itemPrefab, parent, &scene().container());
    go.name = skin->code;
    auto* item = go.GetComponent<ItemPlayer>();
    if (!item) {
        Log::Error("SkinsManager: the card template has no ItemPlayer");
        return;
    }
    Ref<SkinsManager> self = SelfRef<SkinsManager>();
    item->Bind(skin, [self, skin] {
        if (SkinsManager* m = self.Get()) m->Select(skin);
    });
    // Positions follow from the index: with a pitch of 200, index 2 sits at x = 400 and the
    // content becomes 200 * 3 = 600 wide. A pitch of 0 or less leaves both as they are.
    if (itemPitch > 0)
        if (auto* rt = go.GetComponent<RectTransform>()) {
            rt->anchoredPosition = {itemPitch * static_cast<float>(index), rt->anchoredPosition.y};
            // The content grows with the list, so the scroll view can reach every card.
            if (auto* content = parent->GetComponent<RectTransform>())
                content->sizeDelta = {itemPitch * static_cast<float>(index + 1), content->sizeDelta.y};
        }
    if (GameSaver::IsSkinSelected(skin->code))
        if (Button* b = item->GetButton()) b->Select();
    // The early returns above skip this, so ItemCount can stay below the number of styles after a
    // failure.
    ++bound_;
}

void SkinsManager::UpdateListStatus() {
    const std::string code = GameSaver::SelectingSkin();
    GameObject* parent = ListParent();
    if (!parent) return;
    // Goes over the parent's current children rather than a kept list; those without an ItemPlayer
    // or a skin are passed over.
    for (Transform* child : parent->transform().children())
        if (auto* card = child->gameObject().GetComponent<ItemPlayer>(); card && card->skin)
            card->UpdateStatus(true, card->skin->code == code);
}

void SkinsManager::Select(const std::shared_ptr<SkinItemModel>& skin) {
    // Once the screen is leaving, taps change nothing, so the stored choice stays as it was when
    // navigation began.
    if (!skin || navigating_) return;
    GameSaver::SelectSkin(skin->code);
    UpdateListStatus();
    if (analytics_) analytics_->LogSelectItem(skin->displayName);
    skinSelected = skin;
}

void SkinsManager::DelayToNavigate(const std::string& sceneName) {
    // Update can call this again while the transition is pending; the flag lets just the first
    // call start it.
    if (navigating_) return;
    navigating_ = true;
    MenuNavigator::DelayToNavigate(*this, sceneTransition, sceneName, "FB_Hide");
}

}  // namespace lumen
