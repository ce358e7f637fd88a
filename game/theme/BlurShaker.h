#pragma once
// On the camera with the post-processing: carries out BlurShakeEvent on its blur amount,
// frame by frame in real time.
#include "engine/core/Component.h"
#include "game/theme/ShakeEvents.h"
#include "game/theme/ShakeTimeline.h"

namespace lumen {

class PostProcessing;

class BlurShaker : public Component {
public:
    BlurShakeEvent settings;  ///< the last shake's settings
    PostProcessing* postProcessing = nullptr;
    float initialBlur = 0;

    bool Shaking() const { return timeline_.Running(); }

    void Awake() override;
    void Update() override;

private:
    void Restore();
    ShakeTimeline timeline_;
};

}  // namespace lumen
