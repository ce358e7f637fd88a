#pragma once
// The unlock toast container on a HUD canvas. While enabled, every achievement unlock brings
// the container to the front, adds one toast (AchievementDisplayPrefab, built through the
// container) below the toasts still on screen, plays its unlock sound and pays its points
// into the score through GameSaver::ChangeScore.
#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/services/AchievementsService.h"

namespace lumen {

class AchivementDisplayItem;
class Container;

class AchivementDisplayer : public Component {
public:
    static constexpr const char* PrefabPath = "Achievements/GO_AchivementDisplayer";
    static constexpr float ToastSpacing = 12;  ///< canvas units between stacked toasts

    /// Unset: the template at AchivementDisplayItem::PrefabPath.
    Prefab AchievementDisplayPrefab;
    Container* diContainer = nullptr;

    /// Shows one unlock (what the listener does).
    void Display(const Achievement& achievement);

    void Inject(Container& container) override { diContainer = &container; }
    void Awake() override;

private:
    void Stack(GameObject& toast);
    void PlayUnlockSound(const Achievement& achievement);
};

}  // namespace lumen
