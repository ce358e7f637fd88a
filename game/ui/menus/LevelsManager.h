#pragma once
// The level list: one ItemLevel per campaign level under "List_Item", added one per short
// tick, scrolled to the level the player is at; a tap starts that level, and a rewarded video
// unlocks the next locked one. Escape goes back to the main menu; Return plays the selected item.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/timing/DisposableBag.h"

namespace lumen {

class Button;
class DialogManager;
class ItemLevel;
class SceneTransition;
class ScrollView;
class SoundManager;

class LevelsManager : public Component {
public:
    /// Seconds of game time between two items being added.
    static constexpr float ITEM_INTERVAL = 0.005f;

    SceneTransition* sceneTransition = nullptr;
    Prefab itemPrefab;
    /// Subscriptions (buttons, the list timer), released when the manager is destroyed.
    DisposableBag disposable;
    /// The level number to play; -1 for none.
    int selectedLevel = -1;
    /// True while a rewarded video for the unlock is being requested.
    bool isLoadingAds = false;
    Ref<Button> btnUnlock;
    Ref<ScrollView> scrollRect;
    DialogManager* dialogManager = nullptr;
    /// True while the scroll tween runs.
    bool isScrolling = false;
    /// Vertical distance between item tops in canvas units; 0 leaves placing to the template.
    float itemPitch = 0;

    void Inject(Container& container) override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void BindLevelsData();
    /// Shows "BTN_Unlock_Levels" exactly while some level is locked.
    void UpdateStats();
    /// Starts `selectedLevel`, unless it is locked in a release build.
    void BeginPlaying();
    /// Tweens the list so `levelIndex` (1-based) comes into view; dropped while a scroll runs.
    void ScrollToPosition(int levelIndex);
    void DelayToNavigate(const std::string& sceneName, const std::string& feedbackName);
    /// The rewarded-video unlock of the next locked level.
    void UnlockByVideo();
    /// Items added so far, in list order.
    int ItemCount() const { return bound_; }
    /// True once every level has its item (or the list timer has ended short).
    bool ListComplete() const { return listComplete_; }

private:
    GameObject* ListParent() const;
    void BindOne(int k);
    void RefreshItems();
    void PlaceItem(GameObject& item, int k);
    Routine NavigateAfter(std::string sceneName);

    SoundManager* sound_ = nullptr;
    int k_ = 1;
    int bound_ = 0;
    bool listComplete_ = false;
    bool navigating_ = false;
    bool adOnScreen_ = false;  // from a loaded unlock video until it closes
};

}  // namespace lumen
