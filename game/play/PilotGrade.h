#pragma once
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Random.h"

namespace lumen {

/// How well an automated player plays: how late it acts on what it sees and how far its thumb
/// strays from the direction it meant. The perfect grade has neither.
struct PilotGrade {
    std::string name;
    float reactionSeconds = 0;
    float aimNoiseDegrees = 0;  ///< spread of the aim error (one standard deviation)

    bool IsPerfect() const { return reactionSeconds <= 0 && aimNoiseDegrees <= 0; }
    /// perfect, human150 and human300, from the best to the weakest.
    static const std::vector<PilotGrade>& All();
    /// The grade called `name`, or nullptr.
    static const PilotGrade* Find(const std::string& name);
};

/// Turns the steering an ideal pilot wants into the steering a player of a grade would give:
/// each wish reaches the stick only after the reaction delay, and the stick points off by an
/// aim error that drifts slowly (a thumb holds its error for a moment rather than shaking).
/// The error draws come from a generator of its own, so a seed replays the same run and the
/// game's own random draws are untouched.
class PilotGradeFilter {
public:
    PilotGradeFilter(PilotGrade grade, uint64_t seed);

    /// The steering to give at `now` (real seconds, never going back) when the pilot wants
    /// `wanted` at that moment. Before the first wish is old enough the stick is at rest.
    Vec2 Apply(Vec2 wanted, double now);

private:
    float AimError(double now);

    PilotGrade grade_;
    Random random_;
    std::deque<std::pair<double, Vec2>> pending_;
    Vec2 current_{};
    float error_ = 0, nextError_ = 0;
    double errorFrom_ = -1;
};

}  // namespace lumen
