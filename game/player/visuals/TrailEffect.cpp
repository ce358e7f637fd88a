/*
 * Colours the trail renderer on its own object to suit the level, choosing a start and end colour
 * from the level's mode and camera brightness. The gradient is rebuilt on Start and on each level
 * change, after the new model is stored. The player's death or hiding disables the renderer.
 */
#include "game/player/visuals/TrailEffect.h"

#include "engine/core/GameObject.h"
#include "engine/di/Container.h"
#include "engine/render/Gradient.h"
#include "engine/render/TrailRenderer.h"
#include "game/core/GameConstants.h"
#include "game/core/GameEvents.h"
#include "game/core/LevelDataModel.h"

namespace lumen {

namespace {
constexpr float StartAlpha = 0.75f;
constexpr float EndAlpha = 0.0f;
}  // namespace

void TrailEffect::Inject(Container& container) { levelDataModel = container.ResolveShared<LevelDataModel>(); }

void TrailEffect::Awake() {
    Listen<PlayerDeadEvent>([this](const PlayerDeadEvent&) { SwitchOff(); });
    Listen<PlayerHideEvent>([this](const PlayerHideEvent&) { SwitchOff(); });
    Listen<LevelModelChangeEvent>([this](const LevelModelChangeEvent& e) {
        levelDataModel = e.newModel;
        ApplyLevelTheme();
    });
}

void TrailEffect::Start() { ApplyLevelTheme(); }

TrailEffect::TrailColors TrailEffect::ColorsFor(const LevelDataModel& level) const {
    Color start, end;
    // Dark mode is tested first, so camera brightness matters only on other levels; a grayscale
    // exactly at the threshold takes the last branch.
    if (level.isDarkMode()) {
        start = darkModeColor;
        end = lightModeColor;
    } else if (level.cameraColor.Grayscale() > GameConstants::cameraColorGrayScaleThreshold) {
        start = lightModeDarkColor;
        end = lightModeColor;
    } else {
        start = lightModeColor;
        end = darkModeColor;
    }
    // The alpha of the chosen colours is overridden, so each pair runs from 0.75 to fully
    // transparent.
    return {start.WithAlpha(StartAlpha), end.WithAlpha(EndAlpha)};
}

void TrailEffect::ApplyLevelTheme() {
    auto* trail = GetComponent<TrailRenderer>();
    // Without a renderer or a level the existing gradient is left as it is.
    if (!trail || !levelDataModel) return;
    const TrailColors c = ColorsFor(*levelDataModel);
    trail->colorGradient = Gradient::Between(c.start, c.end);
}

void TrailEffect::SwitchOff() {
    // Only the renderer is disabled: a later level change still replaces the gradient but does not
    // switch the trail back on.
    if (auto* trail = GetComponent<TrailRenderer>()) trail->SetEnabled(false);
}

}  // namespace lumen
