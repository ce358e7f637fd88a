#pragma once
#include "engine/core/Component.h"

namespace lumen {

/// Plays the FeedbackSequence on the same object on the first frame (scene start sequences).
class PlayOnStart : public Component {
public:
    void Start() override;
};

}  // namespace lumen
