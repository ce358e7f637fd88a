#pragma once
// The overlay opposite the joystick: the level clock and the menu (pause) button. It mirrors
// itself with the joystick's side, hides and shows with the joystick and the pause menu, runs
// the clock on the level sequence's timer events, and reads the clock every playing frame: a
// campaign clock at zero publishes FINISH_LEVEL_SPAWN (every such frame, until the level is
// decided); in survival the clock's reading is the run's time alive.
//
// The clock itself is `timeLabelFeedback`, whose first CountToStep counts the seconds into the
// active label; its end value (0 for the countdown) and its curve are authored.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/timing/DisposableBag.h"
#include "game/core/GameEnums.h"

namespace lumen {

class Button;
class CountToStep;
class FeedbackSequence;
class LevelStates;
class TextLabel;
struct LevelDataModel;

class ControllerUI : public Component {
public:
    static constexpr const char* CAMPAIGN_FORMAT = "0:00.0";
    static constexpr const char* SURVIVAL_FORMAT = "000.0";

    TextLabel* countdownLabel = nullptr;  ///< campaign clock (counts down)
    TextLabel* countupLabel = nullptr;    ///< survival clock (counts up)
    FeedbackSequence* timeLabelFeedback = nullptr;  ///< the clock: first step a CountToStep
    Button* menuBtn = nullptr;
    FeedbackSequence* showFeedbacks = nullptr;  ///< optional
    FeedbackSequence* hideFeedbacks = nullptr;  ///< optional
    std::shared_ptr<LevelDataModel> levelDataModel;  ///< injected; replaced on a level change
    std::shared_ptr<LevelStates> levelStates;        ///< injected
    GameMode gameMode = GameMode::CAMPAIGN;          ///< injected
    int positionSide = 1;  ///< 1: authored layout, 2: mirrored
    float timerPosX = 0, timerPosY = 0;  ///< authored canvas position of the countdown label's parent
    float menuPosX = 0, menuPosY = 0;    ///< authored canvas position of the menu button
    DisposableBag disposables;           ///< the clock reading and the button; end with the overlay

    /// Starts the per-frame clock reading and the menu button's subscription.
    void Init();
    /// Side from the saved controller setting: 1 gives side 2, anything else side 1.
    void LoadSetting();
    /// Places the clock and the menu button for `positionSide` (side 2 mirrors x), at their
    /// authored distances from the canvas's centre line, left edge and top edge. Runs again
    /// whenever the canvas changes size, so both stay in place on a resized window.
    void UpdatePosition();
    void Show();
    void Hide();

    /// "0:" + the level time as two digits + ".0" (30 s gives "0:30.0").
    static std::string CampaignClockText(int levelTime);
    /// Milliseconds a campaign clock text stands for: every "0:" removed, the rest read as
    /// seconds; nothing when the rest is not a number.
    static bool ReadCampaignClock(const std::string& text, int64_t& milliseconds);
    /// Milliseconds a survival clock text ("012.5") stands for; nothing when not a number.
    static bool ReadSurvivalClock(const std::string& text, int64_t& milliseconds);

    void Inject(Container& container) override;
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    Vec2 CanvasSize() const;
    void ReadClock();
    void StartTimer();
    void EndTimer();

    Vec2 placedSize_;   ///< the canvas size of the last placement
    Vec2 authoredSize_; ///< the canvas size the authored positions were read at
    void PauseTimer();
    void FadeIn(TextLabel* label);
    CountToStep* ClockStep() const;
    bool IsSurvival() const { return gameMode == GameMode::SURVIVAL; }
};

}  // namespace lumen
