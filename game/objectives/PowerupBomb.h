#pragma once
// A small blast at the pickup's place: every enemy its growing trigger touches dies.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace lumen {

class PowerupBomb : public Component {
public:
    bool isExploded = false;
    Color primaryColor{1, 0, 0, 1};  ///< start colour of its first particle system
    std::vector<std::function<void()>> OnExplode;

    void Awake() override;
    /// First call only: sets isExploded and runs OnExplode.
    void Explode();
};

}  // namespace lumen
