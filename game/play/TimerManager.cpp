/*
 * Turns game events, time scale requests and stick movement into plays of three feedback
 * sequences. The time scale is never written here directly: PlayResume and PlayChange first set up
 * the sequence's time scale step and then play it. timeScaleFollowPlayerMovement is the shared
 * switch that decides whether movement and ordinary requests get through; pausing, leaving the
 * level or the player's death turns it off.
 */
#include "game/play/TimerManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/di/Container.h"
#include "engine/feedback/FeedbackSequence.h"
#include "engine/feedback/TimeScaleStep.h"
#include "game/core/GameEvents.h"
#include "game/core/LevelDataModel.h"
#include "game/core/LevelStates.h"

namespace lumen {
namespace {

// Null when the reference is empty or the first step is of another type; callers then play the
// sequence with its own settings.
TimeScaleStep* FirstTimeScaleStep(const Ref<FeedbackSequence>& seq) {
    FeedbackSequence* s = seq.Get();
    return s ? dynamic_cast<TimeScaleStep*>(s->StepAt(0)) : nullptr;
}

void PlayIfSet(const Ref<FeedbackSequence>& seq) {
    if (FeedbackSequence* s = seq.Get()) s->Play();
}

}  // namespace

void TimerManager::Inject(Container& container) {
    levelDataModel = container.ResolveShared<LevelDataModel>();
    levelStates = container.ResolveShared<LevelStates>();
}

bool TimerManager::TimeLord() const { return levelDataModel && levelDataModel->TimeLordMode; }

void TimerManager::Awake() {
    Listen<MyGameEvent>([this](const MyGameEvent& e) { OnGameEvent(e); });
    Listen<PlayerDeadEvent>([this](const PlayerDeadEvent&) { timeScaleFollowPlayerMovement = false; });
    Listen<TimeScaleEvent>([this](const TimeScaleEvent& e) {
        // A powerup gets through even while the switch is off; other sources need it on.
        if (timeScaleFollowPlayerMovement || e.source == "powerup") PlayChange(e.timeScale);
    });
    Listen<PlayerMoveEvent>([this](const PlayerMoveEvent& e) {
        // A deflection of 0.05 is raised to 0.2, so time keeps moving when the stick is released,
        // while 0.7 passes unchanged.
        if (TimeLord() && levelStates && levelStates->IsGamePlaying() && timeScaleFollowPlayerMovement)
            PlayChange(std::max(e.input.Length(), 0.2f));
    });
    Listen<LevelModelChangeEvent>([this](const LevelModelChangeEvent& e) { levelDataModel = e.newModel; });
}

void TimerManager::OnGameEvent(const MyGameEvent& e) {
    switch (e.type) {
        case GameEventType::GO_HOME:
        case GameEventType::GO_LEVELS:
        case GameEventType::RESTART_GAME:
        case GameEventType::SKIP_LEVEL:
        case GameEventType::NEXT_LEVEL:
            timeScaleFollowPlayerMovement = false;
            PlayResume(true, 1);
            break;
        case GameEventType::PAUSE_GAME: {
            timeScaleFollowPlayerMovement = false;
            const float current = engine().time().timeScale;
            // A second pause while time is already frozen must not store 0, or resuming would
            // restore a frozen game.
            if (current > 0) BeforePauseTimeScale = current;
            if (levelStates) levelStates->ChangeGameState(GameState::Pausing);
            PlayIfSet(pauseFeedback);
            break;
        }
        case GameEventType::RESUME_GAME:
            if (levelStates && levelStates->isSpawnedEnemy() && TimeLord()) timeScaleFollowPlayerMovement = true;
            // A stored 1 goes back through Reset; a stored 0.5 is put back as a Change to 0.5.
            PlayResume(BeforePauseTimeScale == 1, BeforePauseTimeScale);
            if (levelStates) levelStates->ChangeGameState(GameState::Playing);
            break;
        case GameEventType::END_TIMER:
        case GameEventType::PAUSE_TIMER: timeScaleFollowPlayerMovement = false; break;
        case GameEventType::START_LEVEL_SPAWN:
            if (TimeLord()) timeScaleFollowPlayerMovement = true;
            break;
        // Set without asking for TimeLord, but the PlayerMoveEvent handler still checks it, so in
        // other levels this just admits TimeScaleEvents from every source.
        case GameEventType::START_TIMER: timeScaleFollowPlayerMovement = true; break;
        default: break;
    }
}

void TimerManager::PlayResume(bool reset, float scale) {
    if (TimeScaleStep* step = FirstTimeScaleStep(resumeFeedback)) {
        step->mode = reset ? TimeScaleStep::Mode::Reset : TimeScaleStep::Mode::Change;
        step->timeScale = scale;
    }
    PlayIfSet(resumeFeedback);
}

void TimerManager::PlayChange(float scale) {
    if (TimeScaleStep* step = FirstTimeScaleStep(changeTimeScaleFeedback)) step->timeScale = scale;
    PlayIfSet(changeTimeScaleFeedback);
}

}  // namespace lumen
