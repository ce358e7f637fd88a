#pragma once
// On the camera with the post-processing: carries out BloomShakeEvent on its bloom amount and
// threshold, frame by frame in real time.
#include <optional>

#include "engine/core/Component.h"
#include "game/theme/ShakeEvents.h"

namespace lumen {

class PostProcessing;

class BloomShaker : public Component {
public:
    BloomShakeEvent settings;  ///< the last shake's settings
    PostProcessing* postProcessing = nullptr;
    float initialAmount = 0, initialThreshold = 0;

    bool Shaking() const { return elapsed_.has_value(); }

    void Awake() override;
    void Update() override;

private:
    void Restore();
    std::optional<float> elapsed_;
};

}  // namespace lumen
