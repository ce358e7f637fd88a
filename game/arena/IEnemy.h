#pragma once
#include "engine/core/Math.h"

namespace lumen {

/// An enemy that can be launched.
class IEnemy {
public:
    virtual ~IEnemy() = default;
    /// Launches the enemy along `initialDirection` (a world-space direction, any length > 0).
    virtual void StartMoving(Vec2 initialDirection) = 0;
};

}  // namespace lumen
