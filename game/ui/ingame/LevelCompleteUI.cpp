/*
 * Runs the popup for a won level. Start wires its buttons to bus events, and Show pays the bonus
 * and then writes the level's progress. The counters in LevelStates pass through ScoreSystem into
 * the labels, the count sequences and GameSaver. levelTotalTaken links the steps: BindScoreBonus
 * adds to it, Show saves it as the level's best, and the video bonus starts its count from it. The
 * bonus depends on whether the level was won before, so it has to be worked out before the
 * completion is saved.
 */
#include "game/ui/ingame/LevelCompleteUI.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/di/Container.h"
#include "engine/feedback/NumberFormat.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "game/ads/AdsHelper.h"
#include "game/core/GameEvents.h"
#include "game/core/GameSaver.h"
#include "game/core/HapticHelper.h"
#include "game/core/Helper.h"
#include "game/core/LevelDataModel.h"
#include "game/core/LevelStates.h"
#include "game/core/ScoreSystem.h"
#include "game/ui/ingame/InGameUi.h"
#include "game/ui/menus/DialogManager.h"
#include "game/ui/menus/LoadingModal.h"
#include "game/ui/menus/MainBlurSource.h"

namespace lumen {

void LevelCompleteUI::Inject(Container& container) {
    levelDataModel = container.ResolveShared<LevelDataModel>();
    levelStates = container.ResolveShared<LevelStates>();
}

int LevelCompleteUI::LevelNumber() const { return std::max(0, Helper::detectLevelIndex(levelDataModel)); }

void LevelCompleteUI::Start() {
    dialogManager = DialogManager::Find(scene());
    // Builds one click handler per event type. The inner lambda copies type, so it stays valid
    // after Start returns, but it also keeps this, which is why every wire goes into disposables
    // and OnDestroy disposes of them.
    auto publish = [this](GameEventType type) { return [this, type] { bus().Publish(MyGameEvent(type)); }; };
    InGameUi::Wire(menuHome, publish(GameEventType::GO_HOME), disposables);
    InGameUi::Wire(menuRestart, publish(GameEventType::RESTART_GAME), disposables);
    InGameUi::Wire(menuNextLevel, publish(GameEventType::NEXT_LEVEL), disposables);
    if (Button* ads = adsBonusLevel.Get()) {
        if (auto* label = ads->gameObject().GetComponentInChildren<TextLabel>(true))
            label->SetText(NumberFormat::Format(ScoreSystem::ADS_VALUE, "+{0}"));
        InGameUi::Wire(adsBonusLevel, [this] { RequestAdsBonus(); }, disposables);
    }
    ApplyMainBlurSource(gameObject());
}

void LevelCompleteUI::Show() {
    BasePopup::Show();
    StartRoutine(HapticLater(), "haptic");
    // Must come before the saves below. It reads isCompleted, which SaveLevelComplete would
    // already have set, making a first win count as a repeat, and it fills levelTotalTaken, which
    // SaveLevelBest stores.
    BindScoreBonus();
    const int n = LevelNumber();
    GameSaver::SaveLevelBest(n, static_cast<int64_t>(levelTotalTaken));
    GameSaver::SaveLevelComplete(n);
    GameSaver::UnlockNextLevel(n);
    // The next button stays on every level: on the last one NEXT_LEVEL leads to the level list.
    InGameUi::SetSubmitTarget(engine(), menuNextLevel);
}

Routine LevelCompleteUI::HapticLater() {
    co_await Wait(HapticDelay);
    HapticHelper::PlayPreset(HapticPreset::Success);
}

void LevelCompleteUI::BindScoreBonus() {
    // Without both models nothing is paid or animated, and Show carries on to its saves with
    // levelTotalTaken unchanged.
    if (!levelDataModel || !levelStates) return;
    const bool past = GameSaver::GetLevel(LevelNumber()).isCompleted;
    isCompletedInPast = past;
    // Read before ChangeScore at the end, so the count starts from the old total. With 500 saved
    // and a bonus of 120, the score counts 500 to 620 and the bonus 0 to 120.
    const double total = static_cast<double>(GameSaver::GetScore());
    const int spawners = levelStates->spawnerPassed, stars = levelStates->starTaken;
    const int levelBonus = ScoreSystem::levelBonus(*levelDataModel, past);
    const int spawnerBonus = ScoreSystem::spawnerPassedBonus(spawners, past);
    const int bountyBonus = ScoreSystem::starTakenBonus(stars, past);
    const int bonus = ScoreSystem::levelTotalBonus(*levelDataModel, spawners, stars, past);
    levelTotalTaken += bonus;

    InGameUi::SetText(levelBonusLabel, "Level Bonus : " + NumberFormat::Format(levelBonus, "N0"));
    InGameUi::SetText(spawnerBonusLabel, "Spawner Bonus : " + NumberFormat::Format(spawnerBonus, "N0"));
    InGameUi::SetText(bountyBonusLabel, "Star Bonus : " + NumberFormat::Format(bountyBonus, "N0"));
    InGameUi::SetCountTo(scoreValueFeedback, total, total + bonus, "N0");
    InGameUi::SetCountTo(bonusValueFeedback, 0, bonus, "N0");
    InGameUi::Play(bonusDetailFeedback);
    InGameUi::Play(scoreValueFeedback);
    InGameUi::Play(bonusValueFeedback);
    // The whole bonus is added at once; the sequences only display it, so leaving the screen
    // during the count loses nothing.
    GameSaver::ChangeScore(bonus);
}

// Shows the loading modal and asks for a video. isLoadingAds blocks further presses until one of
// the two loaded callbacks clears it, while the payment waits for the last callback.
void LevelCompleteUI::RequestAdsBonus() {
    if (isLoadingAds) return;
    isLoadingAds = true;
    Ref<LoadingModal> modal;
    if (dialogManager) modal = dialogManager->ShowLoadingModal("Loading...");
    // The callbacks may run after this popup is destroyed, so they hold a Ref and check it on each
    // call instead of capturing this.
    Ref<LevelCompleteUI> self = SelfRef<LevelCompleteUI>();
    auto loaded = [self, modal] {
        if (LoadingModal* m = modal.Get()) m->Hide();
        if (LevelCompleteUI* ui = self.Get()) ui->isLoadingAds = false;
    };
    // The reward callback is empty because the payment is made in the last one. The same loaded
    // handler fills two slots, so whichever of them is called hides the modal and frees the
    // button.
    AdsHelper::ShowRewardedAds([](const AdReward&) {}, loaded, loaded, [self] {
        LevelCompleteUI* ui = self.Get();
        if (!ui) return;
        // The button goes away before the bonus is paid, so the player cannot ask for a second one
        // from it.
        InGameUi::SetButtonActive(ui->adsBonusLevel, false);
        ui->BindAdsBonusScore();
    });
}

// Continues both counts from where BindScoreBonus left them. With a score of 620 and
// levelTotalTaken at 120, they run from 620 and 120 up by ADS_VALUE. levelTotalTaken itself stays
// at 120, so the best result saved by Show does not include the video bonus.
void LevelCompleteUI::BindAdsBonusScore() {
    const double total = static_cast<double>(GameSaver::GetScore());
    // Sets the sequence's leading pause to zero so that this second count starts without the wait
    // used on the first showing.
    InGameUi::SetFirstPause(scoreValueFeedback, 0);
    InGameUi::SetCountTo(scoreValueFeedback, total, total + ScoreSystem::ADS_VALUE, "N0");
    InGameUi::SetFirstPause(bonusValueFeedback, 0);
    InGameUi::SetCountTo(bonusValueFeedback, levelTotalTaken, levelTotalTaken + ScoreSystem::ADS_VALUE, "N0");
    InGameUi::Play(scoreValueFeedback);
    InGameUi::Play(bonusValueFeedback);
    GameSaver::ChangeScore(ScoreSystem::ADS_VALUE);
}

void LevelCompleteUI::Update() {
    if (!engine().input().KeyPressed("Escape")) return;
    // Submits the real button, so Escape takes the same path as a press and does nothing while the
    // button is inactive or disabled.
    if (Button* home = menuHome.Get(); home && home->isActiveAndEnabled()) home->Submit();
}

void LevelCompleteUI::OnDestroy() { disposables.Dispose(); }

}  // namespace lumen
