#pragma once
// An ordered list of FeedbackSteps played together on one clock (scene objects "FB_..." carry
// one). Play() starts every active step at its own time (see FeedbackStep for the timing
// rules); the sequence completes once every step has run to its end.
//
// - Play() runs the steps due at once synchronously, then the rest as the clock advances
//   (ticked in this component's Update). Playing while playing restarts from the beginning.
// - Stop() ends the play: running steps get OnStop(), steps not yet started never start,
//   onComplete does not run. Deactivating or destroying the object stops it too.
// - Pause() freezes the sequence's clock; Resume() continues where it was.
// - timeMultiplier scales every delay and duration; timeBase picks game or real time.
#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/feedback/FeedbackStep.h"
#include "engine/timing/TimeBase.h"

namespace lumen {

class FeedbackSequence : public Component {
public:
    TimeBase timeBase = TimeBase::Game;
    float timeMultiplier = 1.0f;     ///< 2 plays twice as slowly; negative counts as 0
    std::function<void()> onPlay;      ///< after Play() has set the play up, before any step starts
    std::function<void()> onComplete;  ///< when every step of a play has ended

    /// Appends a step built in place. Returns it; the sequence owns it.
    template <class T, class... Args>
    T& AddStep(Args&&... args) {
        static_assert(std::is_base_of_v<FeedbackStep, T>);
        auto step = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *step;
        AddStep(std::move(step));
        return ref;
    }
    FeedbackStep& AddStep(std::unique_ptr<FeedbackStep> step);
    /// Removes step `index` (a running step gets OnStop first). Out of range does nothing.
    void RemoveStep(size_t index);
    void ClearSteps();
    size_t StepCount() const { return steps_.size(); }
    /// Step `index`, or nullptr out of range.
    FeedbackStep* StepAt(size_t index) const;
    /// The first step of type T, or nullptr.
    template <class T>
    T* FindStep() const {
        for (auto& s : steps_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }
    /// Every step with this label, in order.
    std::vector<FeedbackStep*> FindSteps(std::string_view label) const;

    /// Plays from the start. Does nothing while the object is inactive or the component is
    /// disabled.
    void Play();
    void Stop();
    void Pause();
    void Resume();
    bool IsPlaying() const { return playing_; }
    bool IsPaused() const { return playing_ && paused_; }
    /// Seconds on the sequence's clock since Play, pauses excluded (0 when not playing).
    double ElapsedTime() const;
    /// Seconds from Play until the last active step ends, holding steps and the time
    /// multiplier included, computed from the steps' current settings.
    float TotalDuration() const;
    /// OnReset() on every step (for example to put animated values back).
    void ResetSteps();

    void Update() override;
    void OnDisable() override;

private:
    double Now() const;
    /// Lays the active steps out in time, calling `place` with each one's start and end;
    /// returns the total duration.
    double Layout(const std::function<void(FeedbackStep&, double, double)>& place) const;
    void Advance();
    void StopRunningSteps();
    void PruneRemoved();

    std::vector<std::unique_ptr<FeedbackStep>> steps_;
    std::vector<std::unique_ptr<FeedbackStep>> retired_;  ///< removed while stepping
    bool playing_ = false;
    bool paused_ = false;
    double startClock_ = 0;
    double pausedAt_ = 0;
    uint64_t playFrame_ = 0;
    uint64_t generation_ = 0;  ///< changes on every Play and Stop, so a tick can tell
    int advancing_ = 0;
};

}  // namespace lumen
