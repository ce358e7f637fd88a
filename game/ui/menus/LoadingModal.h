#pragma once
// The full-screen "please wait" modal: it covers the canvas (and takes its pointers) until
// Hide() plays the hide sequence, which takes it off the screen and destroys it.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace lumen {

class FeedbackSequence;
class TextLabel;

class LoadingModal : public Component {
public:
    Ref<TextLabel> title;
    Ref<FeedbackSequence> showFeedbacks;
    Ref<FeedbackSequence> hideFeedbacks;

    /// Sets the title ("" gives "Loading...") and plays the show sequence.
    void Show(const std::string& title);
    void Hide();

    void Start() override;
};

}  // namespace lumen
