#pragma once
// The level-won screen (popup code "Level Complete"). Showing it awards the level's bonus
// (level bonus on a first win, spawner and bounty bonuses), counts the total and the bonus up,
// records the level as completed and opens the next one. A rewarded video adds ADS_VALUE once.
// Its next button shows on every level; on the last one the level controller answers
// NEXT_LEVEL with the level list.
//
// Keys: Return/Enter = next level, Escape = home.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/timing/DisposableBag.h"
#include "engine/timing/Routine.h"
#include "game/ui/ingame/BasePopup.h"

namespace lumen {

class Button;
class DialogManager;
class FeedbackSequence;
class LevelStates;
class TextLabel;
struct LevelDataModel;

class LevelCompleteUI : public BasePopup {
public:
    static constexpr const char* CODE = "Level Complete";
    static constexpr const char* PrefabPath = "UI/GO_LevelCompleteUI";
    static constexpr float HapticDelay = 0.75f;  ///< seconds of game time

    std::shared_ptr<LevelDataModel> levelDataModel;
    std::shared_ptr<LevelStates> levelStates;
    Ref<Button> menuHome, menuRestart, menuNextLevel, adsBonusLevel;
    Ref<FeedbackSequence> scoreValueFeedback;   ///< a pause step, then a count-to step
    Ref<FeedbackSequence> bonusValueFeedback;   ///< a pause step, then a count-to step
    Ref<FeedbackSequence> bonusDetailFeedback;  ///< reveals the three bonus lines
    Ref<TextLabel> levelBonusLabel, spawnerBonusLabel, bountyBonusLabel;
    DisposableBag disposables;
    bool isLoadingAds = false;
    bool isCompletedInPast = false;
    int32_t levelTotalTaken = 0;
    DialogManager* dialogManager = nullptr;

    /// Awards the bonus, saves the completion and unlocks the next level.
    void Show() override;
    std::string PopupCode() const override { return CODE; }
    /// Computes, shows, animates and adds this level's bonus.
    void BindScoreBonus();
    /// Animates and adds the rewarded-video bonus.
    void BindAdsBonusScore();
    /// What the video button does: one request at a time, the bonus when the video closes.
    void RequestAdsBonus();
    /// The level's number in the campaign (0 outside it).
    int LevelNumber() const;

    void Inject(Container& container) override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    Routine HapticLater();
};

}  // namespace lumen
