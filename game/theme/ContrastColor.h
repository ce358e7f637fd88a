#pragma once
// Shared by the contrast colour components: the grey level test and where the colour goes.
#include "engine/core/Math.h"

namespace lumen {

class GameObject;

/// `dark` when the grey level of `reference` is above 0.5, else `light` (0.5 itself is not above).
Color ContrastColor(Color reference, Color dark, Color light);
/// Gives `color` to the first of a text label, a UI image (a frosted panel is one) or a sprite
/// on `go`; false when it has none of them.
bool ApplyContrastColor(GameObject& go, Color color);

}  // namespace lumen
