/*
 * Adds a record to the log for each step that brought input or a new screen size. Quiet steps
 * leave no record but still advance the log's step count, which numbers the records.
 */
#include "engine/platform/InputRecorder.h"

#include <climits>

namespace lumen {

InputRecorder::InputRecorder(Engine& engine, InputLog& log) : engine_(engine), log_(log) {
    // First of the input hooks: the records as the platform left them, before any router.
    hook_ = engine_.AddHook(StepPhase::Input, [this] { Capture(); }, INT_MIN);
}

InputRecorder::~InputRecorder() { engine_.RemoveHook(hook_); }

void InputRecorder::Capture() {
    const Input& input = engine_.input();
    const ScreenInfo screen = engine_.screen();
    // The last size starts at -1 by -1, so the first step normally gets a record carrying the
    // screen size.
    const bool screenChanged = screen.width != lastScreen_.width || screen.height != lastScreen_.height;
    if (screenChanged || input.FocusChange() != 0 || !input.PointerEvents().empty() || !input.KeyEvents().empty()) {
        StepInput s;
        s.step = log_.steps;
        s.screen = screen;
        s.focusChange = input.FocusChange();
        s.pointers = input.PointerEvents();
        s.keys = input.KeyEvents();
        log_.records.push_back(std::move(s));
        lastScreen_ = screen;
    }
    ++log_.steps;
}

}  // namespace lumen
