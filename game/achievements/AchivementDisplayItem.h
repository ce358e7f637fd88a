#pragma once
// One unlock toast. Its show sequence also hides and removes it.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace lumen {

class FeedbackSequence;
class TextLabel;
class TranslucentPanel;

class AchivementDisplayItem : public Component {
public:
    static constexpr const char* PrefabPath = "Achievements/GO_AchivementDisplayItem";

    Ref<TextLabel> Title;
    Ref<TextLabel> Description;
    Ref<TranslucentPanel> background;
    Ref<FeedbackSequence> showFeedback;
};

}  // namespace lumen
