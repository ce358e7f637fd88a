/*
 * Keeps a switch's state and slides its knob to match. Toggle and SetState both write _IsOn first,
 * so callbacks read the new value, and both move the knob through ChangeState, which takes its
 * goal from KnobTargetX.
 */
#include "game/ui/ingame/ToggleIndicator.h"

#include "engine/core/GameObject.h"
#include "engine/timing/TweenManager.h"
#include "engine/ui/RectTransform.h"

namespace lumen {

float ToggleIndicator::KnobTargetX() const {
    RectTransform* knob = indicator.Get();
    const float w = knob ? knob->size().x : 0;
    const float W = RectTransform::LocalRectOf(gameObject()).width;
    // A widget 100 wide with a knob 50 wide gives 50 - 25 = 25 when on and 0 - 25 = -25 when off.
    return (_IsOn ? W * 0.5f : 0.0f) - w * 0.5f;
}

void ToggleIndicator::ChangeState() {
    RectTransform* knob = indicator.Get();
    if (!knob) return;
    // Two running slides would both write the knob's x; the new one starts from wherever the old
    // one stopped.
    slide_.Kill();
    Ref<RectTransform> target = indicator;
    slide_ = engine()
                 .Service<TweenManager>()
                 .FloatTween(knob->anchoredPosition.x, KnobTargetX(), SlideSeconds,
                             [target](float x) {
                                 if (RectTransform* k = target.Get()) k->anchoredPosition.x = x;
                             })
                 .SetEase(Ease::OutSine)
                 .SetUnscaled()
                 .SetTarget(target);
}

void ToggleIndicator::Toggle() {
    _IsOn = !_IsOn;
    onChange.Invoke();
    ChangeState();
}

void ToggleIndicator::SetState(bool state, bool notify) {
    _IsOn = state;
    ChangeState();
    if (notify) onChange.Invoke();
}

}  // namespace lumen
