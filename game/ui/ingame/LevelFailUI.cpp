/*
 * Runs the popup for a lost level. Start wires the buttons and decides whether skipping is
 * offered; Show displays the missed bonus and makes restart the submit target. The amount comes
 * from the same ScoreSystem total as on the won screen, but it is only shown, never added to the
 * score. Restarting also saves a retry, and those retries are what later make SkipOffered true.
 */
#include "game/ui/ingame/LevelFailUI.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "engine/feedback/NumberFormat.h"
#include "engine/ui/Button.h"
#include "game/core/GameEvents.h"
#include "game/core/GameGlobalState.h"
#include "game/core/GameSaver.h"
#include "game/core/HapticHelper.h"
#include "game/core/Helper.h"
#include "game/core/LevelDataModel.h"
#include "game/core/LevelStates.h"
#include "game/core/ScoreSystem.h"
#include "game/ui/ingame/InGameUi.h"
#include "game/ui/menus/MainBlurSource.h"

namespace lumen {

void LevelFailUI::Inject(Container& container) {
    levelDataModel = container.ResolveShared<LevelDataModel>();
    levelStates = container.ResolveShared<LevelStates>();
}

int LevelFailUI::LevelNumber() const { return std::max(0, Helper::detectLevelIndex(levelDataModel)); }

bool LevelFailUI::SkipOffered() const {
    const int n = LevelNumber();
    // Both conditions must hold. A saved retry value of 1 is not enough, 2 is. With 30 levels,
    // level 29 can be skipped but level 30 cannot, because 30 < 30 fails.
    return GameSaver::LevelRetryTime(n) > 1 && n < GameGlobalState::LEVELS_COUNT();
}

void LevelFailUI::Start() {
    level_ = LevelNumber();
    auto publish = [this](GameEventType type) { return [this, type] { bus().Publish(MyGameEvent(type)); }; };
    if (!menuHome || !menuSkip || !tapRestart) Log::Warning("LevelFailUI: a required button is missing");
    InGameUi::Wire(menuHome, publish(GameEventType::GO_HOME), disposables);
    InGameUi::Wire(menuLevels, publish(GameEventType::GO_LEVELS), disposables);
    // Goes through Restart instead of a plain publish, because the retry has to be saved as well.
    InGameUi::Wire(tapRestart, [this] { Restart(); }, disposables);
    InGameUi::Wire(menuSkip, publish(GameEventType::SKIP_LEVEL), disposables);
    ApplyMainBlurSource(gameObject());
    // Decided here and not again in Show, so a retry saved later does not change the button on
    // this instance.
    InGameUi::SetButtonActive(menuSkip, SkipOffered());
}

void LevelFailUI::Show() {
    BasePopup::Show();
    level_ = LevelNumber();
    StartRoutine(HapticLater(), "haptic");
    BindScoreData();
    InGameUi::SetSubmitTarget(engine(), tapRestart);
}

Routine LevelFailUI::HapticLater() {
    co_await Wait(HapticDelay);
    HapticHelper::PlayPreset(HapticPreset::Failure);
}

void LevelFailUI::BindScoreData() {
    if (!levelDataModel || !levelStates) return;
    // The earlier completion is passed on so that the missed amount follows the same rules as the
    // payout for a win.
    const bool past = GameSaver::GetLevel(LevelNumber()).isCompleted;
    isCompletedInPast = past;
    const int missed =
        ScoreSystem::levelTotalBonus(*levelDataModel, levelStates->spawnerPassed, levelStates->starTaken, past);
    InGameUi::SetText(bonusValueText, NumberFormat::Format(missed, "N0"));
    // The count runs backwards: a missed bonus of 120 is first written as text and then counts 120
    // to 0.
    InGameUi::SetCountTo(bonusValueFeedback, missed, 0, "N0");
    InGameUi::Play(bonusValueFeedback);
}

void LevelFailUI::Restart() {
    bus().Publish(MyGameEvent(GameEventType::RESTART_GAME));
    // Uses the number stored by Start or Show, so the retry belongs to the level shown here even
    // if a handler of RESTART_GAME has changed the shared model.
    GameSaver::SaveLevelRetry(level_);
}

void LevelFailUI::Update() {
    if (!engine().input().KeyPressed("Escape")) return;
    if (Button* home = menuHome.Get(); home && home->isActiveAndEnabled()) home->Submit();
}

}  // namespace lumen
