/*
 * Picks a contrast colour from the current level and writes it to the object. Inject supplies the
 * first level for Start; later the event listener swaps the model before calling Apply, which
 * reads only the stored one.
 */
#include "game/theme/ColorDependOnLevelColors.h"

#include "engine/di/Container.h"
#include "game/core/GameEvents.h"
#include "game/core/LevelDataModel.h"
#include "game/theme/ContrastColor.h"

namespace lumen {

void ColorDependOnLevelColors::Inject(Container& container) {
    levelDataModel = container.ResolveShared<LevelDataModel>();
}

void ColorDependOnLevelColors::Awake() {
    Listen<LevelModelChangeEvent>([this](const LevelModelChangeEvent& e) {
        levelDataModel = e.newModel;
        Apply();
    });
}

void ColorDependOnLevelColors::Apply() {
    // Without a level the authored colour stays.
    if (!levelDataModel) return;
    const Color reference = levelDataModel->isDarkMode() ? levelDataModel->arenaColor : levelDataModel->cameraColor;
    ApplyContrastColor(gameObject(), ContrastColor(reference, darkColor, lightColor));
}

}  // namespace lumen
