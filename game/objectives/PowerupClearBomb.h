#pragma once
// The blast of Clear_Enemies; the spawner also clears every enemy inside the arena.
#include <functional>
#include <vector>

#include "engine/core/Component.h"

namespace lumen {

class PowerupClearBomb : public Component {
public:
    bool isExploded = false;
    std::vector<std::function<void()>> OnExplode;

    void Awake() override;
    /// First call only: sets isExploded and runs OnExplode.
    void Explode();
};

}  // namespace lumen
