#pragma once
// A weapon piece (the clone's orbiting copies): an enemy that touches it dies.
#include <functional>
#include <vector>

#include "engine/core/Component.h"

namespace lumen {

class PowerupChildApply : public Component {
public:
    bool isExploded = false;
    std::vector<std::function<void()>> OnExplode;

    void Awake() override;
    /// First call only: sets isExploded and runs OnExplode.
    void Explode();
};

}  // namespace lumen
