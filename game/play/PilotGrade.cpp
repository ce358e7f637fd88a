#include "game/play/PilotGrade.h"

#include <algorithm>
#include <cmath>

namespace lumen {
namespace {
constexpr double kAimHoldSeconds = 0.25;  // how long one aim error lasts before it drifts to the next

float Gaussian(Random& random) {
    // Box-Muller; the first draw is kept away from 0 so the logarithm stays finite.
    const float u = std::max(random.Value(), 1e-6f);
    const float v = random.Value();
    return std::sqrt(-2.0f * std::log(u)) * std::cos(6.2831853f * v);
}
}  // namespace

const std::vector<PilotGrade>& PilotGrade::All() {
    static const std::vector<PilotGrade> grades = {
        {"perfect", 0.0f, 0.0f},
        {"human150", 0.15f, 10.0f},
        {"human300", 0.30f, 18.0f},
    };
    return grades;
}

const PilotGrade* PilotGrade::Find(const std::string& name) {
    for (const PilotGrade& g : All())
        if (g.name == name) return &g;
    return nullptr;
}

PilotGradeFilter::PilotGradeFilter(PilotGrade grade, uint64_t seed) : grade_(std::move(grade)), random_(seed ^ 0x9e3779b97f4a7c15ULL) {}

float PilotGradeFilter::AimError(double now) {
    if (grade_.aimNoiseDegrees <= 0) return 0;
    if (errorFrom_ < 0) {
        error_ = Gaussian(random_) * grade_.aimNoiseDegrees;
        nextError_ = Gaussian(random_) * grade_.aimNoiseDegrees;
        errorFrom_ = now;
    }
    while (now - errorFrom_ >= kAimHoldSeconds) {
        error_ = nextError_;
        nextError_ = Gaussian(random_) * grade_.aimNoiseDegrees;
        errorFrom_ += kAimHoldSeconds;
    }
    const float t = static_cast<float>((now - errorFrom_) / kAimHoldSeconds);
    return error_ + (nextError_ - error_) * t;
}

Vec2 PilotGradeFilter::Apply(Vec2 wanted, double now) {
    if (grade_.IsPerfect()) return wanted;
    pending_.emplace_back(now, wanted);
    // The delay is a float and the clock a double: a wish exactly one delay old is due.
    while (!pending_.empty() && now - pending_.front().first >= grade_.reactionSeconds - 1e-6) {
        current_ = pending_.front().second;
        pending_.pop_front();
    }
    const float error = AimError(now);
    if (error == 0 || current_.Length() <= 0) return current_;
    return current_.Rotated(error);
}

}  // namespace lumen
