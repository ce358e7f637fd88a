#pragma once
// The level-lost screen (popup code "Level Fail"). It drains the bonus the level would have
// paid down to zero, counts the restarts made from it, and offers skipping the level by
// rewarded video once the level has been restarted from here more than once. There is no
// skip on the campaign's last level (nothing follows it).
//
// Keys: Return/Enter = restart, Escape = home.
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/timing/DisposableBag.h"
#include "engine/timing/Routine.h"
#include "game/ui/ingame/BasePopup.h"

namespace lumen {

class Button;
class FeedbackSequence;
class LevelStates;
class TextLabel;
struct LevelDataModel;

class LevelFailUI : public BasePopup {
public:
    static constexpr const char* CODE = "Level Fail";
    static constexpr const char* PrefabPath = "UI/GO_LevelFailUI";
    static constexpr float HapticDelay = 0.75f;  ///< seconds of game time

    Ref<Button> menuHome;    ///< required
    Ref<Button> menuLevels;  ///< may be absent
    Ref<Button> menuSkip;    ///< required
    Ref<Button> tapRestart;  ///< required
    Ref<FeedbackSequence> bonusValueFeedback;
    Ref<TextLabel> bonusValueText;
    std::shared_ptr<LevelDataModel> levelDataModel;
    std::shared_ptr<LevelStates> levelStates;
    bool isCompletedInPast = false;
    DisposableBag disposables;

    void Show() override;
    std::string PopupCode() const override { return CODE; }
    /// Shows the missed bonus and drains it to zero; saves nothing.
    void BindScoreData();
    /// Whether the skip button is offered for this level now.
    bool SkipOffered() const;
    int LevelNumber() const;

    void Inject(Container& container) override;
    void Start() override;
    void Update() override;
    void OnDestroy() override { disposables.Dispose(); }

private:
    Routine HapticLater();
    void Restart();

    int level_ = 0;
};

}  // namespace lumen
