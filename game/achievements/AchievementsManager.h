#pragma once
// The achievements screen ("Achievements"): every achievement of the list, in list order, one
// ItemAchievement row per short tick under "ListContent", with its progress or its points.
// "BTN_Back" (wired after a short pause, so a double tap from the menu does not leave at
// once) and Escape return to the main menu.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/timing/DisposableBag.h"

namespace lumen {

class AchievementsService;
class SceneTransition;
class SoundManager;

class AchievementsManager : public Component {
public:
    /// Seconds of game time between two rows being added.
    static constexpr float ITEM_INTERVAL = 0.02f;
    /// Seconds before the back button is wired.
    static constexpr float BUTTON_DELAY = 0.3f;

    Prefab itemPrefab;
    SceneTransition* sceneTransition = nullptr;
    DisposableBag disposables;
    /// Vertical distance between row tops in canvas units; 0 leaves placing to the template.
    float itemPitch = 0;

    void Inject(Container& container) override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    int ItemCount() const { return bound_; }
    bool ListComplete() const { return listComplete_; }

private:
    void BuildList();
    void BindOne(size_t index);
    Routine WireButtonLater();
    void DelayToNavigate(const std::string& sceneName);

    AchievementsService* service_ = nullptr;
    SoundManager* sound_ = nullptr;
    size_t next_ = 0;
    int bound_ = 0;
    bool listComplete_ = false;
    bool navigating_ = false;
};

}  // namespace lumen
