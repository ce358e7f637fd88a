/*
 * Turns a list of steps into a timetable and walks it against a clock. Play lays out start and end
 * times and runs the first Advance; Update runs later ones, moving each step from Waiting through
 * Running to Done. Hooks and callbacks may call back into the sequence, so loops work on copied
 * pointer lists, `generation_` reveals a restart or stop, and removed steps stay allocated until
 * no loop is using them.
 */
#include "engine/feedback/FeedbackSequence.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace lumen {
namespace {
constexpr double Epsilon = 1e-9;  // clocks are sums of float steps
}

FeedbackStep& FeedbackSequence::AddStep(std::unique_ptr<FeedbackStep> step) {
    step->owner_ = this;
    step->phase_ = FeedbackStep::Phase::Idle;
    step->removed_ = false;
    steps_.push_back(std::move(step));
    return *steps_.back();
}

void FeedbackSequence::RemoveStep(size_t index) {
    if (index >= steps_.size()) return;
    FeedbackStep& s = *steps_[index];
    if (playing_ && s.phase_ == FeedbackStep::Phase::Running) {
        // Idle before the hook, so an OnStop that removes this step again doesn't trigger a second
        // OnStop.
        s.phase_ = FeedbackStep::Phase::Idle;
        s.OnStop();
        if (index >= steps_.size() || steps_[index].get() != &s) return;  // OnStop changed the list
    }
    // Loops holding a copied pointer read this flag to skip the step, which `retired_` keeps alive
    // for them.
    s.removed_ = true;
    auto owned = std::move(steps_[index]);
    steps_.erase(steps_.begin() + static_cast<std::ptrdiff_t>(index));
    // A step removed while the sequence is stepping may be the one whose hook is running.
    if (advancing_ > 0) retired_.push_back(std::move(owned));
}

void FeedbackSequence::ClearSteps() {
    while (!steps_.empty()) RemoveStep(steps_.size() - 1);
}

FeedbackStep* FeedbackSequence::StepAt(size_t index) const {
    return index < steps_.size() ? steps_[index].get() : nullptr;
}

std::vector<FeedbackStep*> FeedbackSequence::FindSteps(std::string_view label) const {
    std::vector<FeedbackStep*> out;
    for (auto& s : steps_)
        if (s->label == label) out.push_back(s.get());
    return out;
}

double FeedbackSequence::Now() const {
    const Time& t = engine().time();
    return timeBase == TimeBase::Real ? t.realtime : t.time;
}

// Delays count from the end of the latest earlier step that holds later ones, or from 0. With
// multiplier 2, a holding step with delay 0.5 and duration 1 runs from 1 to 3, and a following
// step with delay 0.25 starts at 3.5.
double FeedbackSequence::Layout(const std::function<void(FeedbackStep&, double, double)>& place) const {
    const double m = std::max(0.0f, timeMultiplier);
    double hold = 0, total = 0;
    for (auto& s : steps_) {
        if (!s->active) continue;
        const double start = hold + std::max(0.0f, s->initialDelay) * m;
        const double end = start + std::max(0.0f, s->Duration()) * m;
        if (place) place(*s, start, end);
        if (s->HoldsLaterSteps()) hold = end;
        total = std::max(total, end);
    }
    return total;
}

float FeedbackSequence::TotalDuration() const { return static_cast<float>(Layout({})); }

double FeedbackSequence::ElapsedTime() const {
    if (!playing_) return 0;
    return (paused_ ? pausedAt_ : Now()) - startClock_;
}

void FeedbackSequence::Play() {
    if (!gameObject().activeInHierarchy() || !enabled()) return;
    if (playing_) StopRunningSteps();
    const uint64_t gen = ++generation_;
    playing_ = true;
    paused_ = false;
    SetUpdateIdle(false);
    startClock_ = Now();
    playFrame_ = engine().time().frameCount;
    // Inactive steps stay Idle, since Layout passes over them; Advance then skips them and they
    // don't delay completion.
    for (auto& s : steps_) s->phase_ = FeedbackStep::Phase::Idle;
    Layout([](FeedbackStep& s, double start, double end) {
        s.start_ = start;
        s.end_ = end;
        s.phase_ = FeedbackStep::Phase::Waiting;
    });
    if (onPlay) onPlay();
    // `onPlay` may have stopped or restarted the sequence, in which case this call's play is over.
    if (gen != generation_) return;
    Advance();
}

void FeedbackSequence::Stop() {
    if (!playing_) return;
    // Cleared before the hooks run, so a Stop called from an OnStop returns at once.
    playing_ = false;
    paused_ = false;
    ++generation_;
    StopRunningSteps();
}

void FeedbackSequence::Pause() {
    if (!playing_ || paused_) return;
    paused_ = true;
    pausedAt_ = Now();
}

void FeedbackSequence::Resume() {
    if (!playing_ || !paused_) return;
    // Shifts the start by the length of the pause: started at 10, paused at 12 and resumed at 15,
    // it becomes 13 and elapsed time is still 2.
    startClock_ += Now() - pausedAt_;
    paused_ = false;
    SetUpdateIdle(false);
}

void FeedbackSequence::ResetSteps() {
    std::vector<FeedbackStep*> list;
    for (auto& s : steps_) list.push_back(s.get());
    advancing_++;
    for (FeedbackStep* s : list)
        if (!s->removed_) s->OnReset();
    advancing_--;
    PruneRemoved();
}

void FeedbackSequence::StopRunningSteps() {
    std::vector<FeedbackStep*> running;
    for (auto& s : steps_) {
        if (s->phase_ == FeedbackStep::Phase::Running) running.push_back(s.get());
        // Every phase is reset before any hook runs, so waiting steps can't start later.
        s->phase_ = FeedbackStep::Phase::Idle;
    }
    advancing_++;
    for (FeedbackStep* s : running)
        if (!s->removed_) s->OnStop();
    advancing_--;
    PruneRemoved();
}

void FeedbackSequence::PruneRemoved() {
    // Hooks can nest these loops, so only the outermost one to finish frees the removed steps.
    if (advancing_ == 0) retired_.clear();
}

void FeedbackSequence::Update() {
    if (!playing_ || paused_) {
        SetUpdateIdle(true);  // until Play or Resume: most sequences wait for an event that may never come
        return;
    }
    if (engine().time().frameCount == playFrame_) return;  // Play already ran this step's tick
    Advance();
}

void FeedbackSequence::OnDisable() { Stop(); }

void FeedbackSequence::Advance() {
    if (!playing_ || paused_) return;
    const uint64_t gen = generation_;
    // The small allowance lets a step start or end on its tick when summed float steps fall just
    // short; it is taken off again for the progress below.
    const double elapsed = ElapsedTime() + Epsilon;
    std::vector<FeedbackStep*> list;
    list.reserve(steps_.size());
    for (auto& s : steps_) list.push_back(s.get());

    using Phase = FeedbackStep::Phase;
    bool allDone = true;
    bool interrupted = false;
    advancing_++;
    for (FeedbackStep* s : list) {
        if (s->removed_) continue;
        if (s->phase_ == Phase::Waiting) {
            if (elapsed < s->start_) {
                allDone = false;
                continue;
            }
            s->phase_ = Phase::Running;
            s->OnStart();
            if (gen != generation_) { interrupted = true; break; }
            if (s->removed_) continue;
        }
        if (s->phase_ != Phase::Running) continue;
        const bool finished = elapsed >= s->end_;
        const double span = s->end_ - s->start_;
        // A step of zero length is finished on the tick it starts, so it gets OnStart and then
        // OnUpdate(1).
        float t = 1.0f;
        if (!finished && span > 0) t = static_cast<float>(std::clamp((elapsed - Epsilon - s->start_) / span, 0.0, 1.0));
        // Marked Done before its last OnUpdate, so a Stop from inside that hook doesn't also send
        // it OnStop.
        if (finished) s->phase_ = Phase::Done;
        else allDone = false;
        s->OnUpdate(t);
        if (gen != generation_) { interrupted = true; break; }
    }
    advancing_--;
    PruneRemoved();
    if (interrupted || !allDone) return;
    // The play is closed before `onComplete`, which can therefore call Play again. With no active
    // steps this is reached inside Play itself.
    playing_ = false;
    ++generation_;
    if (onComplete) onComplete();
}

}  // namespace lumen
