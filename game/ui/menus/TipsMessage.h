#pragma once
// A short message that hides itself. Show(message, duration) waits `duration` seconds of game
// time, then Hide(): the hide sequence plays and, once it has run its course, OnHide fires
// (the tip template removes the tip there). Anchored with Archor(tag), the tip's child
// "Layout" eases towards 50 units above the tagged object's screen position, on real time.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiCallbacks.h"

namespace lumen {

class FeedbackSequence;
class TextLabel;

class TipsMessage : public Component {
public:
    static constexpr float FollowRate = 6;      ///< share of the remaining distance per real second
    static constexpr float FollowHeight = 50;   ///< canvas units above the target

    Ref<TextLabel> _text;
    Ref<FeedbackSequence> showFeedback;  ///< may be absent
    Ref<FeedbackSequence> hideFeedback;  ///< may be absent
    UiCallbacks<> OnHide;                ///< after the hide sequence's total duration
    bool isShowing = false;
    Ref<GameObject> target;  ///< the scene object whose position the tip follows
    Ref<GameObject> layout;  ///< the child "Layout", set by Archor

    /// Shows `message` and hides after `duration` seconds of game time.
    void Show(const std::string& message, float duration);
    /// Marks the tip showing and plays the show sequence.
    void Show();
    /// Marks it hidden, plays the hide sequence, then fires OnHide after its total duration.
    void Hide();
    /// Follows the first scene object tagged `tag`; without one, logs an error and follows nothing.
    void Archor(const std::string& tag);

    void Update() override;

private:
    Routine HideAfter(float seconds);
    Routine NotifyHiddenAfter(float seconds);
};

}  // namespace lumen
