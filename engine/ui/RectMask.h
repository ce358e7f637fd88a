#pragma once
// Clips the descendants of its object to the object's rectangle, for drawing and for pointer
// hits. Scroll views put one on their viewport. Rotated masks clip to their bounding box.
#include "engine/core/Component.h"

namespace lumen {

class RectMask : public Component {};

}  // namespace lumen
