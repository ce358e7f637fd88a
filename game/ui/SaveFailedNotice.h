#pragma once
// A short line at the top of the screen when progress could not be saved: it fades in on
// SaveFailedEvent, stays a few seconds and fades out, in real time (a pause does not hold
// it), and never takes a touch. Lives in the persistent scene, so it shows over any screen.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace lumen {

class CanvasGroup;
class TextLabel;

class SaveFailedNotice : public Component {
public:
    static constexpr const char* Message = "Your progress could not be saved. Play goes on.";
    static constexpr float FadeSeconds = 0.4f;
    static constexpr float ShownSeconds = 4.0f;  ///< fully shown, between the fades

    Ref<CanvasGroup> group;
    Ref<TextLabel> label;

    void Awake() override;
    void Update() override;
    /// Fades the notice in (again from the start if it is showing).
    void Show();
    bool IsShowing() const { return shownAt_ >= 0; }

private:
    double shownAt_ = -1;
};

}  // namespace lumen
