/*
 * Drives the on-screen clock, the menu button and their placement for the two controller sides.
 * Timer events start, stop or pause a CountToStep that writes text into the label of the current
 * mode. While the game is playing, ReadClock parses that text back on each update: the survival
 * time goes into LevelStates, and a campaign clock at zero publishes FINISH_LEVEL_SPAWN. The label
 * text is therefore the clock's state, so its format and the two readers must stay in step. Start
 * records the authored positions, from which UpdatePosition computes later placements.
 */
#include "game/player/ControllerUI.h"

#include <charconv>
#include <cstdio>

#include "engine/core/CharConv.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/di/Container.h"
#include "engine/feedback/CountToStep.h"
#include "engine/feedback/FeedbackSequence.h"
#include "engine/render/Renderer.h"
#include "engine/timing/Rx.h"
#include "engine/timing/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/TranslucentPanel.h"
#include "game/core/GameEvents.h"
#include "game/core/GameSaver.h"
#include "game/core/LevelDataModel.h"
#include "game/core/LevelStates.h"

namespace lumen {

namespace {

bool ParseSeconds(std::string_view text, float& seconds) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    if (text.empty()) return false;
    const auto [end, ec] = FromChars(text.data(), text.data() + text.size(), seconds);
    // The whole text must be a number: 12.5 passes, while 12.5s fails because the parse stops
    // before the end.
    return ec == std::errc() && end == text.data() + text.size();
}

RectTransform* ParentRect(TextLabel* label) {
    if (!label) return nullptr;
    Transform* parent = label->transform().parent();
    return parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
}

}  // namespace

// Seconds are padded to two digits but not split into minutes: 5 gives 0:05.0 and 90 gives 0:90.0,
// which ReadCampaignClock turns back into 90 seconds.
std::string ControllerUI::CampaignClockText(int levelTime) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "0:%02d.0", levelTime);
    return buf;
}

bool ControllerUI::ReadCampaignClock(const std::string& text, int64_t& milliseconds) {
    std::string rest = text;
    // For 0:12.5 this leaves 12.5, read as 12500 ms. On a failed parse milliseconds is left
    // untouched.
    for (size_t at = rest.find("0:"); at != std::string::npos; at = rest.find("0:")) rest.erase(at, 2);
    float seconds = 0;
    if (!ParseSeconds(rest, seconds)) return false;
    // Float arithmetic, so a label reading 0.4 is exactly 400 ms.
    milliseconds = static_cast<int64_t>(seconds * 1000.0f);
    return true;
}

bool ControllerUI::ReadSurvivalClock(const std::string& text, int64_t& milliseconds) {
    float seconds = 0;
    if (!ParseSeconds(text, seconds)) return false;
    milliseconds = static_cast<int64_t>(seconds * 1000.0f);
    return true;
}

void ControllerUI::Inject(Container& container) {
    levelDataModel = container.ResolveShared<LevelDataModel>();
    levelStates = container.ResolveShared<LevelStates>();
    if (auto* mode = container.Resolve<GameMode>()) gameMode = *mode;
}

void ControllerUI::Awake() {
    disposables.BindTo(*this);
    Listen<SwitchControllerUISideEvent>([this](const SwitchControllerUISideEvent& e) {
        // Side 1 becomes position 2, the mirrored layout; every other value gives the plain one.
        // LoadSetting maps the saved setting the same way.
        positionSide = e.side == 1 ? 2 : 1;
        UpdatePosition();
    });
    Listen<MyGameEvent>([this](const MyGameEvent& e) {
        switch (e.type) {
            case GameEventType::PAUSE_GAME:
            case GameEventType::HIDE_JOYSTICK: Hide(); break;
            case GameEventType::RESUME_GAME:
            case GameEventType::SHOW_JOYSTICK: Show(); break;
            case GameEventType::START_TIMER: StartTimer(); break;
            case GameEventType::END_TIMER: EndTimer(); break;
            case GameEventType::PAUSE_TIMER: PauseTimer(); break;
            default: break;
        }
    });
    Listen<LevelModelChangeEvent>([this](const LevelModelChangeEvent& e) {
        levelDataModel = e.newModel;
        // Empty text fails ParseSeconds, so the cleared label is not mistaken for a clock at zero.
        if (countdownLabel) countdownLabel->text.clear();
    });
    // The clock stops with the hit: it shows the time the player lasted, not a run to zero
    // behind the fail card.
    Listen<PlayerDeadEvent>([this](const PlayerDeadEvent&) {
        if (timeLabelFeedback) timeLabelFeedback->Pause();
    });
}

void ControllerUI::Start() {
    Init();
    // Read before LoadSetting below, because that call moves both elements and the offsets must
    // come from the authored layout.
    if (RectTransform* parent = ParentRect(countdownLabel)) {
        const Vec2 p = parent->CanvasPosition();
        timerPosX = p.x;
        timerPosY = p.y;
    }
    if (auto* rt = menuBtn ? menuBtn->GetComponent<RectTransform>() : nullptr) {
        const Vec2 p = rt->CanvasPosition();
        menuPosX = p.x;
        menuPosY = p.y;
    }
    authoredSize_ = CanvasSize();
    if (countdownLabel) {
        countdownLabel->text = CampaignClockText(levelDataModel ? levelDataModel->levelTime : 0);
        countdownLabel->color.a = 0;
    }
    if (countupLabel) {
        countupLabel->text = "000.0";
        countupLabel->color.a = 0;
    }
    LoadSetting();
    if (auto* renderer = engine().FindService<Renderer>(); renderer && renderer->BlurSource())
        for (auto* panel : gameObject().GetComponentsInChildren<TranslucentPanel>(true))
            if (!panel->HasBlurSource()) panel->SetBlurSource(renderer->BlurSource());
}

void ControllerUI::Init() {
    EveryUpdate(engine())
        .Where([this] { return levelStates && levelStates->IsGamePlaying(); })
        .Subscribe([this](int64_t) { ReadClock(); })
        .AddTo(disposables);
    if (menuBtn) {
        const uint64_t id = menuBtn->onClick.Add([this] {
            bus().Publish(MyGameEvent(GameEventType::PAUSE_GAME));
            bus().Publish(ShowPopupEvent{"Options"});
        });
        // The button is looked up again at disposal, as it may be gone before this component's
        // subscriptions are dropped.
        Disposable([button = menuBtn->SelfRef<Button>(), id] {
            if (Button* b = button.Get()) b->onClick.Remove(id);
        }).AddTo(disposables);
    }
}

// levelStates is used without a check because the filter in Init lets an update through only when
// it is set and the game is playing.
void ControllerUI::ReadClock() {
    int64_t ms = 0;
    if (IsSurvival()) {
        if (countupLabel && ReadSurvivalClock(countupLabel->text, ms)) levelStates->survivalAliveMiliseconds = ms;
        return;
    }
    if (!countdownLabel || !ReadCampaignClock(countdownLabel->text, ms)) return;
    // Sent on each update for as long as the label reads zero during play, so listeners must
    // accept repeats.
    if (ms <= 0) bus().Publish(MyGameEvent(GameEventType::FINISH_LEVEL_SPAWN));
}

void ControllerUI::LoadSetting() {
    positionSide = GameSaver::Load().setting.controller == 1 ? 2 : 1;
    UpdatePosition();
}

Vec2 ControllerUI::CanvasSize() const {
    Canvas* canvas = RectTransform::RootCanvasOf(gameObject());
    return canvas ? canvas->Size()
                  : Vec2{static_cast<float>(engine().screen().width), static_cast<float>(engine().screen().height)};
}

// With an authored width of 1000 and the timer at x 400, the offset is -100; on a canvas 1200 wide
// it lands at 500, or at 700 when mirrored. A button at x 80 goes to 1120 there when mirrored.
void ControllerUI::UpdatePosition() {
    const Vec2 size = CanvasSize();
    if (authoredSize_.x <= 0) authoredSize_ = size;
    placedSize_ = size;
    const bool mirrored = positionSide == 2;
    // The clock keeps its offset from the centre line, the button its distance from the left
    // edge (the right one when mirrored); both keep their distance from the top.
    const float timerFromCentre = timerPosX - authoredSize_.x / 2;
    const float timerY = size.y - (authoredSize_.y - timerPosY);
    if (!IsSurvival()) {
        if (RectTransform* parent = ParentRect(countdownLabel))
            parent->SetCanvasPosition({size.x / 2 + (mirrored ? -timerFromCentre : timerFromCentre), timerY});
        if (countdownLabel) countdownLabel->align = mirrored ? TextAlign::Right : TextAlign::Left;
    }
    if (auto* rt = menuBtn ? menuBtn->GetComponent<RectTransform>() : nullptr)
        rt->SetCanvasPosition({mirrored ? size.x - menuPosX : menuPosX, size.y - (authoredSize_.y - menuPosY)});
}

void ControllerUI::Update() {
    if (placedSize_.x > 0 && !(CanvasSize() == placedSize_)) UpdatePosition();
}

void ControllerUI::Show() {
    if (showFeedbacks) showFeedbacks->Play();
}

void ControllerUI::Hide() {
    if (hideFeedbacks) hideFeedbacks->Play();
}

CountToStep* ControllerUI::ClockStep() const {
    return timeLabelFeedback ? dynamic_cast<CountToStep*>(timeLabelFeedback->StepAt(0)) : nullptr;
}

// The tween runs on unscaled time, so the label appears even with game time frozen. Getter and
// setter go through a Ref because the label may be destroyed during the 0.3 seconds.
void ControllerUI::FadeIn(TextLabel* label) {
    if (!label) return;
    Ref<TextLabel> ref = label->SelfRef<TextLabel>();
    engine()
        .Service<TweenManager>()
        .FloatTo([ref] { return ref ? ref->color.a : 1.0f; },
                 [ref](float a) {
                     if (TextLabel* l = ref.Get()) l->color.a = a;
                 },
                 1.0f, 0.3f)
        .SetUnscaled()
        .SetTarget(ref);
}

void ControllerUI::StartTimer() {
    CountToStep* step = ClockStep();
    TextLabel* label = IsSurvival() ? countupLabel : countdownLabel;
    FadeIn(label);
    if (IsSurvival()) {
        if (countupLabel) countupLabel->text = "000.0";
        if (step) {
            step->format = SURVIVAL_FORMAT;
            step->from = 0;
            // Range and duration are equal, so an even count rises by one per second, with an end
            // far beyond any run.
            step->to = 1e12;
            step->duration = 1e12f;
        }
    } else {
        const int levelTime = levelDataModel ? levelDataModel->levelTime : 0;
        if (countdownLabel) countdownLabel->text = CampaignClockText(levelTime);
        if (step) {
            step->format = CAMPAIGN_FORMAT;
            // Start value and duration are both levelTime, so a level of 20 counts from 20 over 20
            // seconds. The end value is not set here and stays as configured on the step.
            step->from = levelTime;
            step->duration = static_cast<float>(levelTime);
        }
    }
    if (step) {
        Ref<TextLabel> ref = label ? label->SelfRef<TextLabel>() : Ref<TextLabel>();
        step->output = [ref](const std::string& text) {
            if (TextLabel* l = ref.Get()) l->text = text;
        };
    }
    if (timeLabelFeedback) timeLabelFeedback->Play();
}

void ControllerUI::EndTimer() {
    // StartTimer sets the duration again in both modes, so this value does not carry over to the
    // next start.
    if (CountToStep* step = ClockStep()) step->duration = 1;
    if (timeLabelFeedback) timeLabelFeedback->Stop();
}

// Both labels are faded in, so a clock paused before StartTimer still shows the text Start gave
// it.
void ControllerUI::PauseTimer() {
    FadeIn(countdownLabel);
    FadeIn(countupLabel);
    if (timeLabelFeedback) timeLabelFeedback->Pause();
}

}  // namespace lumen
