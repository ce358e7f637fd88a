#pragma once
// The survival page of the pause menu: time alive, spawners passed, bounties taken and the
// run's bonus so far, all read from the run's LevelStates.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace lumen {

class LevelStates;
class TextLabel;

class SurvivalTab : public Component {
public:
    Ref<TextLabel> time, spawnerSpawned, bountyTaken, scoreTaken;
    std::shared_ptr<LevelStates> levelStates;

    void UpdateUI();

    void Inject(Container& container) override;
};

}  // namespace lumen
