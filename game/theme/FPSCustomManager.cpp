/*
 * Counts frames and unscaled time, and writes the average rate to the label once each interval has
 * passed. Awake sets the label's colour and clears its text, so it stays blank until the first
 * interval ends.
 */
#include "game/theme/FPSCustomManager.h"

#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/di/Container.h"
#include "engine/ui/TextLabel.h"
#include "game/core/GameEvents.h"
#include "game/core/GameGlobalState.h"
#include "game/core/LevelDataModel.h"

namespace lumen {

void FPSCustomManager::Inject(Container& container) { levelDataModel = container.ResolveShared<LevelDataModel>(); }

void FPSCustomManager::Awake() {
    // Coloured once for the level the scene opened with; a later level change only stores its model.
    Listen<LevelModelChangeEvent>([this](const LevelModelChangeEvent& e) { levelDataModel = e.newModel; });
    if (auto* label = GetComponent<TextLabel>()) {
        // No level counts as a light one, which gives black text.
        const bool dark = levelDataModel && levelDataModel->isDarkMode();
        label->color = dark ? Color::White() : Color::Black();
        label->SetText("");
    }
    // Switches off the whole object, not just the label.
    if (!GameGlobalState::showFps) gameObject().SetActive(false);
}

void FPSCustomManager::Update() {
    elapsed_ += time().unscaledDeltaTime;
    ++frames_;
    if (elapsed_ < REFRESH_SECONDS) return;
    // Divides by the time really elapsed, not by the nominal interval: 31 frames in 0.51 seconds
    // give 60.8, shown as 61.
    if (auto* label = GetComponent<TextLabel>())
        label->SetText(std::to_string(static_cast<int>(std::lround(frames_ / elapsed_))) + " FPS");
    elapsed_ = 0;
    frames_ = 0;
}

}  // namespace lumen
