#pragma once
// Animates a button as the pointer enters or leaves it. The select sequence is kept for the
// template's sake and never played.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace lumen {

class Button;
class FeedbackSequence;

class ButtonHighlight : public Component {
public:
    Ref<FeedbackSequence> onHighlightFeedbacks;      ///< may be absent
    Ref<FeedbackSequence> onHighlightExitFeedbacks;  ///< may be absent
    Ref<FeedbackSequence> onSelectFeedbacks;         ///< may be absent; not played

    void OnPointerEnter();
    void OnPointerExit();

    void OnEnable() override;
    void OnDisable() override;

private:
    Ref<Button> button_;
    uint64_t enterId_ = 0, exitId_ = 0;
};

}  // namespace lumen
