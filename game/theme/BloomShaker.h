#pragma once
// On the camera with the post-processing: carries out BloomShakeEvent on its bloom amount and
// threshold, frame by frame in real time.
#include "engine/core/Component.h"
#include "game/theme/ShakeEvents.h"
#include "game/theme/ShakeTimeline.h"

namespace lumen {

class PostProcessing;

class BloomShaker : public Component {
public:
    BloomShakeEvent settings;  ///< the last shake's settings
    PostProcessing* postProcessing = nullptr;
    float initialAmount = 0, initialThreshold = 0;

    bool Shaking() const { return timeline_.Running(); }

    void Awake() override;
    void Update() override;

private:
    void Restore();
    ShakeTimeline timeline_;
};

}  // namespace lumen
