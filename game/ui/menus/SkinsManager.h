#pragma once
// The skin screen ("Players"): one ItemPlayer card per style, cheapest first, added one per
// short tick under the list; a tap selects and persists that style, which the next level's
// player spawner uses. Every style is available. Escape or "BTN_Back" return to the main menu.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/timing/DisposableBag.h"

namespace lumen {

class Analytics;
class GameObject;
class SceneTransition;
class SoundManager;
struct SkinItemModel;

class SkinsManager : public Component {
public:
    /// Seconds of game time between two cards being added.
    static constexpr float ITEM_INTERVAL = 0.05f;
    /// Resource folder of the styles.
    static constexpr const char* SKINS_FOLDER = "Players/Skins";

    SceneTransition* sceneTransition = nullptr;
    Prefab itemPrefab;
    /// Name of the scene object the cards go under (bound as "List_View").
    std::string listItemName = "List_View";
    std::vector<std::shared_ptr<SkinItemModel>> skinModels;
    std::shared_ptr<SkinItemModel> skinSelected;
    DisposableBag disposable;
    /// Horizontal distance between card left edges in canvas units; 0 leaves placing to the template.
    float itemPitch = 0;

    void Inject(Container& container) override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void BindPlayersData();
    /// Moves the marker to the stored selection.
    void UpdateListStatus();
    void DelayToNavigate(const std::string& sceneName);
    /// Selects `skin`: persists it (unless it already is), moves the marker, logs the choice.
    void Select(const std::shared_ptr<SkinItemModel>& skin);
    int ItemCount() const { return bound_; }
    bool ListComplete() const { return listComplete_; }

private:
    GameObject* ListParent() const;
    void BindOne(size_t index);

    SoundManager* sound_ = nullptr;
    Analytics* analytics_ = nullptr;
    size_t index_ = 0;
    int bound_ = 0;
    bool listComplete_ = false;
    bool navigating_ = false;
};

}  // namespace lumen
