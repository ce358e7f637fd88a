/*
 * Runs the end screen of a survival run. Show starts the opening sequence, has BindData settle the
 * run and makes restart the submit target. BindData compares the time with the saved record, then
 * turns the spawner and star counts into a bonus that is shown and added to the score. It does its
 * work once per instance, guarded by bound_.
 */
#include "game/ui/ingame/SurvivalEndUI.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/di/Container.h"
#include "engine/feedback/NumberFormat.h"
#include "engine/ui/Button.h"
#include "game/core/GameEvents.h"
#include "game/core/GameSaver.h"
#include "game/core/LevelStates.h"
#include "game/core/MyExtensions.h"
#include "game/core/ScoreSystem.h"
#include "game/ui/ingame/InGameUi.h"
#include "game/ui/menus/MainBlurSource.h"

namespace lumen {

void SurvivalEndUI::Inject(Container& container) { levelStates = container.ResolveShared<LevelStates>(); }

void SurvivalEndUI::Start() {
    ApplyMainBlurSource(gameObject());
    auto publish = [this](GameEventType type) { return [this, type] { bus().Publish(MyGameEvent(type)); }; };
    InGameUi::Wire(menuHome, publish(GameEventType::GO_HOME), disposables);
    InGameUi::Wire(tapRestart, publish(GameEventType::RESTART_GAME), disposables);
}

void SurvivalEndUI::Show() {
    InGameUi::Play(showFeedback);
    BindData();
    InGameUi::SetSubmitTarget(engine(), tapRestart);
}

void SurvivalEndUI::BindData() {
    // The bonus goes into the total score: a second call must not pay it twice.
    if (bound_ || !levelStates) return;
    // Set only once levelStates is known to exist, so a call without it leaves a later call free
    // to do the work.
    bound_ = true;
    const int64_t best = GameSaver::SurvivalBestRecord();
    const int64_t t = levelStates->survivalAliveMiliseconds;
    // A tie is not a record: with a best of 60000 ms, a run of 60000 keeps it and a run of 60001
    // replaces it.
    if (t > best) {
        GameSaver::SaveSurvivalBestRecord(t);
        InGameUi::SetText(titleTxt, NEW_RECORD);
        InGameUi::Play(newRecordFeedback);
    } else {
        InGameUi::SetText(titleTxt, YOUR_RECORD);
    }
    // Shows this run's time in both cases, not the saved best, which can be longer.
    InGameUi::SetText(bestRecordTxt, MyExtensions::FormatTime(t));

    const int spawners = levelStates->spawnerPassed, stars = levelStates->starTaken;
    const int spawnerBonus = ScoreSystem::survivalSpawnerPassedBonus(spawners);
    // The flag for an earlier completion is false because a survival run has no level completion
    // to look up.
    const int starBonus = ScoreSystem::starTakenBonus(stars, false);
    InGameUi::SetText(spawnerBonusLabel, "Spawner Bonus : " + NumberFormat::Format(spawnerBonus, "N0"));
    InGameUi::SetText(bountyBonusLabel, "Star Bonus : " + NumberFormat::Format(starBonus, "N0"));
    const int total = ScoreSystem::survivalTotalBonus(spawners, stars);
    // Puts the label at the count's starting value, so it does not show older text until the
    // sequence reaches its count step.
    InGameUi::SetText(scoreTaken, NumberFormat::Format(0, "N0"));
    InGameUi::SetCountTo(bonusScoreFeedback, 0, total, "N0");
    InGameUi::Play(bonusDetailFeedback);
    InGameUi::Play(bonusScoreFeedback);
    // Paid in full right away; the count from 0 to total is display only.
    GameSaver::ChangeScore(total);
}

void SurvivalEndUI::Update() {
    if (!engine().input().KeyPressed("Escape")) return;
    // Goes through the button itself, so Escape publishes GO_HOME by the same handler as a press.
    if (Button* home = menuHome.Get(); home && home->isActiveAndEnabled()) home->Submit();
}

void SurvivalEndUI::OnDestroy() { disposables.Dispose(); }

}  // namespace lumen
