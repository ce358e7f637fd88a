#include "engine/feedback/CallbackStep.h"

namespace lumen {

void CallbackStep::OnStart() {
    // A callback may edit this step's list (or remove the step); run a copy.
    auto list = callbacks;
    for (auto& fn : list)
        if (fn) fn();
}

}  // namespace lumen
