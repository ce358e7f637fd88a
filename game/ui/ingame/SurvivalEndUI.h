#pragma once
// The end screen of a survival run: the run's time, "New record" when it is strictly longer
// than the best one (which it then saves) and "Your record" otherwise, the spawner and star
// bonuses counted into the total score, and home and restart.
//
// Keys: Return/Enter = restart, Escape = home.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/timing/DisposableBag.h"

namespace lumen {

class Button;
class FeedbackSequence;
class LevelStates;
class TextLabel;

class SurvivalEndUI : public Component {
public:
    static constexpr const char* NEW_RECORD = "New record";
    static constexpr const char* YOUR_RECORD = "Your record";

    std::shared_ptr<LevelStates> levelStates;
    Ref<FeedbackSequence> showFeedback;
    Ref<TextLabel> titleTxt, bestRecordTxt, scoreTaken;
    Ref<FeedbackSequence> bonusScoreFeedback;  ///< its first count-to step counts the bonus
    Ref<FeedbackSequence> newRecordFeedback;   ///< may be absent
    Ref<FeedbackSequence> bonusDetailFeedback;
    Ref<TextLabel> spawnerBonusLabel, bountyBonusLabel;
    Ref<Button> menuHome, tapRestart;
    DisposableBag disposables;

    void Show();
    /// Compares the run with the best record (saving a longer one) and awards the run's bonus.
    void BindData();

    void Inject(Container& container) override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool bound_ = false;
};

}  // namespace lumen
