#pragma once
// Base of every screen opened and closed by a popup code: while enabled it shows itself on a
// ShowPopupEvent and hides itself on a HidePopupEvent carrying exactly its PopupCode().
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace lumen {

class FeedbackSequence;

class BasePopup : public Component {
public:
    Ref<FeedbackSequence> showFeedbacks;  ///< may be absent
    Ref<FeedbackSequence> hideFeedbacks;  ///< may be absent

    /// Stops hideFeedbacks and plays showFeedbacks.
    virtual void Show();
    /// Stops showFeedbacks and plays hideFeedbacks.
    virtual void Hide();
    /// The code this screen answers to; "" for the base.
    virtual std::string PopupCode() const { return ""; }

    /// Declares the popup listeners; a subclass that overrides Awake calls this first.
    void Awake() override;
};

}  // namespace lumen
