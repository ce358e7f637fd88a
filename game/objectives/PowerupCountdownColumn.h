#pragma once
// Stacks the running effect badges among its children from the top, in their order, with no
// gaps where an effect is not running.
#include "engine/core/Component.h"

namespace lumen {

class PowerupCountdownColumn : public Component {
public:
    float spacing = 118;  ///< canvas units from one badge's centre to the next

    void LateUpdate() override;
};

}  // namespace lumen
