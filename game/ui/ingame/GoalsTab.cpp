/*
 * Fills the campaign page from the level model, the attempt's level state and the saved level
 * record. A LevelModelChangeEvent replaces the model and refreshes the labels at once. Changes in
 * levelStates alone trigger nothing here, so UpdateUI has to be called to show them.
 */
#include "game/ui/ingame/GoalsTab.h"

#include "engine/di/Container.h"
#include "engine/feedback/NumberFormat.h"
#include "game/core/GameEvents.h"
#include "game/core/GameSaver.h"
#include "game/core/Helper.h"
#include "game/core/LevelDataModel.h"
#include "game/core/LevelStates.h"
#include "game/core/ScoreSystem.h"
#include "game/ui/ingame/InGameUi.h"

namespace lumen {

void GoalsTab::Inject(Container& container) {
    levelDataModel = container.ResolveShared<LevelDataModel>();
    levelStates = container.ResolveShared<LevelStates>();
}

void GoalsTab::Awake() {
    Listen<LevelModelChangeEvent>([this](const LevelModelChangeEvent& e) {
        levelDataModel = e.newModel;
        UpdateUI();
    });
}

void GoalsTab::UpdateUI() {
    // Without either source the labels keep the text they had.
    if (!levelDataModel || !levelStates) return;
    const int n = Helper::detectLevelIndex(levelDataModel);
    // The saved completion flag goes into both bonus calculations below, so the score shown
    // depends on earlier progress as well as on this attempt.
    const bool past = GameSaver::GetLevel(n).isCompleted;
    InGameUi::SetText(level, "- " + InGameUi::LevelTitle(n) + " -");
    InGameUi::SetText(quest, levelDataModel->questName());
    if (levelDataModel->questType == QuestType::CollectToken) {
        InGameUi::SetText(requireText, "Token Required");
        InGameUi::SetText(requireValue, NumberFormat::Plain(levelStates->questValueTaken) + "/" +
                                            std::to_string(levelDataModel->requireValue));
    } else {
        // Quest types other than CollectToken, FillupEnergy and Survival among them, are described
        // by the level time.
        InGameUi::SetText(requireText, "Time Required");
        InGameUi::SetText(requireValue, std::to_string(levelDataModel->levelTime) + "s");
    }
    const int score = ScoreSystem::spawnerPassedBonus(levelStates->spawnerPassed, past) +
                      ScoreSystem::starTakenBonus(levelStates->starTaken, past);
    InGameUi::SetText(scoreTaken, std::to_string(score));
    InGameUi::SetText(spawnerSpawned, std::to_string(levelStates->spawnerPassed));
    InGameUi::SetText(bountyTaken, std::to_string(levelStates->starTaken));
}

}  // namespace lumen
