#pragma once
// The campaign page of the pause menu: the level, its quest and what it requires, and what
// this attempt has earned so far (spawners passed, bounties taken, their bonus).
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace lumen {

class LevelStates;
class TextLabel;
struct LevelDataModel;

class GoalsTab : public Component {
public:
    Ref<TextLabel> level, quest, requireText, requireValue, spawnerSpawned, bountyTaken, scoreTaken;
    std::shared_ptr<LevelDataModel> levelDataModel;
    std::shared_ptr<LevelStates> levelStates;

    /// Fills every label from the level model, the level state and the saved progress.
    void UpdateUI();

    void Inject(Container& container) override;
    void Awake() override;
};

}  // namespace lumen
