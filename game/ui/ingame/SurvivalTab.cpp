/*
 * Writes the current counters of the run's LevelStates into the page's labels. Inject supplies the
 * shared pointer first; until then UpdateUI leaves the labels as they are. The texts are a
 * snapshot, renewed by the next UpdateUI call.
 */
#include "game/ui/ingame/SurvivalTab.h"

#include "engine/di/Container.h"
#include "game/core/LevelStates.h"
#include "game/core/MyExtensions.h"
#include "game/core/ScoreSystem.h"
#include "game/ui/ingame/InGameUi.h"

namespace lumen {

void SurvivalTab::Inject(Container& container) { levelStates = container.ResolveShared<LevelStates>(); }

void SurvivalTab::UpdateUI() {
    if (!levelStates) return;
    InGameUi::SetText(time, MyExtensions::FormatTime(levelStates->survivalAliveMiliseconds));
    // The bonus is worked out from the same two counters shown below.
    InGameUi::SetText(scoreTaken,
                      std::to_string(ScoreSystem::survivalTotalBonus(levelStates->spawnerPassed, levelStates->starTaken)));
    InGameUi::SetText(spawnerSpawned, std::to_string(levelStates->spawnerPassed));
    InGameUi::SetText(bountyTaken, std::to_string(levelStates->starTaken));
}

}  // namespace lumen
