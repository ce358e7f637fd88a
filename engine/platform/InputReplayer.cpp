/*
 * Hands logged input to the engine from a hook in the phase and order slot that the recorder uses.
 */
#include "engine/platform/InputReplayer.h"

#include <climits>

namespace lumen {

InputReplayer::InputReplayer(Engine& engine, const InputLog& log) : engine_(engine), log_(log) {
    hook_ = engine_.AddHook(StepPhase::Input, [this] { Feed(); }, INT_MIN);
}

InputReplayer::~InputReplayer() { engine_.RemoveHook(hook_); }

void InputReplayer::Feed() {
    Input& input = engine_.input();
    // Looking at one record is enough because they ascend by step; a step without one just
    // advances the counter.
    if (next_ < log_.records.size() && log_.records[next_].step == step_) {
        const StepInput& s = log_.records[next_++];
        engine_.screen() = s.screen;
        if (s.focusChange != 0) input.SetFocus(s.focusChange > 0);
        for (const PointerEvent& p : s.pointers) input.PushPointer(p);
        for (const KeyEvent& k : s.keys) input.PushKey(k);
    }
    ++step_;
}

}  // namespace lumen
