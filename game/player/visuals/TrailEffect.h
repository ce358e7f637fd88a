#pragma once
// Colours the player's trail for the level's theme (on its first frame and after each level
// change) and switches the trail off when the player dies or hides. Sits beside the trail
// renderer on the player.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace lumen {

class TrailRenderer;
struct LevelDataModel;

class TrailEffect : public Component {
public:
    std::shared_ptr<LevelDataModel> levelDataModel;  ///< injected; replaced on a level change
    Color darkModeColor{1, 1, 1, 1};
    Color lightModeColor{1, 1, 1, 1};
    Color lightModeDarkColor{1, 1, 1, 1};

    struct TrailColors {
        Color start;  ///< at the player, alpha 0.75
        Color end;    ///< at the trail's end, alpha 0
    };
    /// The trail's colours on `level`: a DARK level runs darkModeColor → lightModeColor; a light
    /// one whose camera colour is brighter than grey 0.5 lightModeDarkColor → lightModeColor,
    /// else lightModeColor → darkModeColor. Only red, green and blue are taken from the colours.
    TrailColors ColorsFor(const LevelDataModel& level) const;
    /// Writes the current level's colours into the trail renderer (nothing without a level).
    void ApplyLevelTheme();

    void Inject(Container& container) override;
    void Awake() override;
    void Start() override;

private:
    void SwitchOff();
};

}  // namespace lumen
