#pragma once
// The two-button dialog: a click on either button plays the hide sequence (which takes the
// dialog off the screen) and then runs that button's callback.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/timing/DisposableBag.h"

namespace lumen {

class Button;
class FeedbackSequence;
class TextLabel;

class Dialog2Choose : public Component {
public:
    Ref<TextLabel> title;
    Ref<TextLabel> message;
    Ref<Button> buttonNegative;  ///< each button carries a text label among its descendants
    Ref<Button> buttonPositive;
    Ref<FeedbackSequence> showFeedbacks;
    Ref<FeedbackSequence> hideFeedbacks;
    DisposableBag disposables;

    /// Sets the texts ("" falls back to "Missing title", "Missing message", "Yes", "No") and
    /// the clicks; either callback may be empty. Replaces an earlier Bind's clicks.
    void Bind(const std::string& title, const std::string& message, const std::string& positiveTxt,
              const std::string& negativeTxt, std::function<void()> positive, std::function<void()> negative);
    void Show();
    void Hide();

    void Awake() override;
    void Start() override;
};

}  // namespace lumen
