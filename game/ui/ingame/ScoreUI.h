#pragma once
// The total-score label: shows the saved score and, on every score change, counts from the
// previous total to the new one when a count sequence is set.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace lumen {

class FeedbackSequence;
class TextLabel;

class ScoreUI : public Component {
public:
    Ref<TextLabel> scoreText;
    Ref<FeedbackSequence> scoreChangeFB;  ///< may be absent; its first count-to step is retargeted

    /// The saved total score in "N0".
    void DisplayScore();

    void Awake() override;
    void Start() override { DisplayScore(); }
};

}  // namespace lumen
