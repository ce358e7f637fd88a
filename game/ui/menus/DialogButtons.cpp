/*
 * Ties button clicks to a DisposableBag and finds a button's label, for the dialogs that share
 * this wiring.
 */
#include "game/ui/menus/DialogButtons.h"

#include "engine/core/GameObject.h"
#include "engine/timing/Disposable.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"

namespace lumen {

void DialogButtons::Subscribe(const Ref<Button>& button, std::function<void()> onClick, DisposableBag& bag) {
    Button* b = button.Get();
    if (!b) return;
    const uint64_t id = b->onClick.Add(std::move(onClick));
    // The entry holds a Ref and an id rather than a pointer, because the button may be destroyed
    // before the bag is emptied.
    bag.Add(Disposable([button, id] {
        if (Button* target = button.Get()) target->onClick.Remove(id);
    }));
}

TextLabel* DialogButtons::LabelOf(const Ref<Button>& button) {
    Button* b = button.Get();
    return b ? b->gameObject().GetComponentInChildren<TextLabel>(true) : nullptr;
}

}  // namespace lumen
