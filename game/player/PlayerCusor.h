#pragma once
// A marker that moves by the last steering input every frame (a fixed step per frame,
// whatever the frame time).
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace lumen {

class PlayerCusor : public Component {
public:
    Vec2 input;  ///< the last PlayerMoveEvent input

    void Awake() override;
    void Update() override;
};

}  // namespace lumen
