/*
 * Turns pushed pointer, key and focus events into per-step records plus lasting state: EndStep
 * empties the records, while held keys and pointers that are down carry over to later steps.
 */
#include "engine/core/Input.h"

namespace lumen {

void Input::PushPointer(PointerEvent e) {
    pointerEvents_.push_back(e);
    if (e.phase == PointerPhase::Down || e.phase == PointerPhase::Move) {
        if (e.phase == PointerPhase::Down || pointersDown_.count(e.id)) pointersDown_[e.id] = e.position;
    } else {
        pointersDown_.erase(e.id);
    }
}

void Input::PushKey(KeyEvent e) {
    if (e.down) {
        // A repeated down event for a key already held is recorded but does not count as a new
        // press.
        if (!held_.count(e.key)) pressed_.insert(e.key);
        held_.insert(e.key);
    } else {
        held_.erase(e.key);
    }
    keyEvents_.push_back(std::move(e));
}

void Input::SetFocus(bool focused) {
    if (focused == focused_) return;
    focused_ = focused;
    focusChange_ = focused ? 1 : -1;
}

void Input::EndStep() {
    pointerEvents_.clear();
    keyEvents_.clear();
    wheelEvents_.clear();
    pressed_.clear();
    focusChange_ = 0;
}

}  // namespace lumen
