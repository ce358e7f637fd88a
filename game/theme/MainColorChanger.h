#pragma once
// In the menu scenes: colours the camera and the arena decoration ("SP_Mask", "SP_Outline",
// "PS_Arena_Alive", "PS_Background_Effect") from the palette picked at start-up, and starts
// the background effect's sequence (first frame).
#include "engine/core/Component.h"

namespace lumen {

class MainColorChanger : public Component {
public:
    void Start() override;
};

}  // namespace lumen
