/*
 * Plays one feedback sequence when the pointer enters the button on this object and another when
 * it leaves. The listeners live from OnEnable to OnDisable, so a disabled component doesn't react.
 */
#include "game/ui/menus/ButtonHighlight.h"

#include "engine/core/GameObject.h"
#include "engine/feedback/FeedbackSequence.h"
#include "engine/ui/Button.h"

namespace lumen {

void ButtonHighlight::OnEnable() {
    Button* button = GetComponent<Button>();
    if (!button) return;
    button_ = button->SelfRef<Button>();
    enterId_ = button->onPointerEnter.Add([this](const UiPointerEventData&) { OnPointerEnter(); });
    exitId_ = button->onPointerExit.Add([this](const UiPointerEventData&) { OnPointerExit(); });
}

void ButtonHighlight::OnDisable() {
    // The listeners capture a bare `this`, so they must be gone before this component is; the
    // button itself may already have been destroyed.
    if (Button* button = button_.Get()) {
        button->onPointerEnter.Remove(enterId_);
        button->onPointerExit.Remove(exitId_);
    }
    button_.Reset();
}

void ButtonHighlight::OnPointerEnter() {
    if (FeedbackSequence* fb = onHighlightFeedbacks.Get()) fb->Play();
}

void ButtonHighlight::OnPointerExit() {
    if (FeedbackSequence* fb = onHighlightExitFeedbacks.Get()) fb->Play();
}

}  // namespace lumen
