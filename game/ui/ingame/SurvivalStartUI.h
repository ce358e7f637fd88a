#pragma once
// The survival start card: shows the best time survived so far ("0" before any run) and
// plays its show sequence on SHOW_LEVEL_START_INFO.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace lumen {

class FeedbackSequence;
class TextLabel;

class SurvivalStartUI : public Component {
public:
    Ref<FeedbackSequence> showFeedback;  ///< may be absent
    Ref<TextLabel> bestRecordTxt;

    void BindData();

    void Awake() override;
    void Start() override;
};

}  // namespace lumen
