/*
 * Makes a wave copy whose override values can be drawn or changed without affecting the source
 * wave.
 */
#include "game/core/WaveModel.h"

namespace lumen {

std::shared_ptr<WaveModel> WaveModel::Clone() const {
    auto copy = std::make_shared<WaveModel>(*this);
    for (auto member : {&WaveModel::overrideSpeed, &WaveModel::overrideRotation, &WaveModel::overrideRotationSpeed,
                        &WaveModel::overrideFollowDuration, &WaveModel::overrideDelayToTrigger,
                        &WaveModel::overrideNumberOfMove, &WaveModel::overrideChildSpeed}) {
        // The copy still points at the source's values here; a null one becomes a default
        // CustomValue.
        const auto& source = this->*member;
        copy.get()->*member = std::make_shared<CustomValue>(source ? source->Clone() : CustomValue{});
    }
    return copy;
}

}  // namespace lumen
