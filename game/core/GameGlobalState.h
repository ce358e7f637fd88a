#pragma once
// Process-wide state kept across scene loads. Written only field by field by the parts of
// the game that own each field; Reset() exists for tests.
#include <atomic>
#include <memory>
#include <optional>
#include <vector>

#include "game/core/GameEnums.h"
#include "game/core/LevelDataModel.h"
#include "game/core/MainPallete.h"

namespace lumen {

class GameGlobalState {
public:
    /// From the project installer; DEBUG lets locked levels be started.
    static inline GameBuildMode BuildType = GameBuildMode::RELEASE;
    /// Menu palette picked at start-up; empty until then.
    static inline std::optional<MainPallete> mainColors;
    /// Group of the scene that was left last.
    static inline SceneGroup LastSceneGroup = SceneGroup::NONE;
    /// 1-based number of the campaign level to play next.
    static inline int PlayLevelIndex = 0;
    /// The next level scene is a retry of the one just played: it starts without its card.
    static inline bool Retrying = false;
    /// Shows the levels' frame-rate label (a developer setting).
    static inline bool showFps = false;
    /// Set by the analytics readiness check, which may report from another thread.
    static inline std::atomic<bool> analyticsReady{false};
    /// The campaign levels in play order.
    static inline std::vector<std::shared_ptr<LevelDataModel>> levels;

    static int LEVELS_COUNT() { return static_cast<int>(levels.size()); }

    /// Back to the initial values (tests only: the game never resets this state).
    static void Reset();
};

}  // namespace lumen
