#pragma once
// Gives its text, image or sprite the dark colour over a bright main camera background and
// the light colour over a dark one (first frame only).
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace lumen {

class ColorDependOnCamera : public Component {
public:
    Color darkColor{0, 0, 0, 1};
    Color lightColor{1, 1, 1, 1};

    void Start() override;
};

}  // namespace lumen
