#pragma once
// Calls its callbacks, in order, when it starts. Its duration only matters to the timing of
// the sequence (it is 0 by default).
#include <functional>
#include <vector>

#include "engine/feedback/FeedbackStep.h"

namespace lumen {

class CallbackStep : public FeedbackStep {
public:
    CallbackStep() = default;
    explicit CallbackStep(std::function<void()> fn) { callbacks.push_back(std::move(fn)); }

    std::vector<std::function<void()>> callbacks;

    void OnStart() override;
};

}  // namespace lumen
