#pragma once
// Click subscriptions of the dialogs: a button's onClick entry that ends with its bag, and
// the text label a dialog button carries among its descendants.
#include <functional>

#include "engine/core/Ref.h"
#include "engine/timing/DisposableBag.h"

namespace lumen {

class Button;
class TextLabel;

class DialogButtons {
public:
    /// Adds `onClick` to the button's clicks until `bag` is cleared or disposed. A missing
    /// button is skipped.
    static void Subscribe(const Ref<Button>& button, std::function<void()> onClick, DisposableBag& bag);
    /// The first text label on the button's object or below it, or nullptr.
    static TextLabel* LabelOf(const Ref<Button>& button);
};

}  // namespace lumen
