#pragma once
// Desktop steering from the keyboard: the arrow keys and W A S D give a direction of length 1
// (diagonals included) or (0, 0). The joystick panel reads it when no touch holds the stick.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace lumen {

class KeyboardSteering : public Component {
public:
    /// Direction of the keys held now, length 1 or (0, 0) (opposite keys cancel; always (0, 0)
    /// while the component is disabled).
    Vec2 Value() const;
    bool HasInput() const { return Value().LengthSquared() > 0; }
};

}  // namespace lumen
