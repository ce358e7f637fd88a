/*
 * Combines authored colour, tint and group alpha; the group affects alpha alone.
 */
#include "engine/ui/Graphic.h"

namespace lumen {

Color Graphic::DrawColor(float groupAlpha) const {
    return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a * groupAlpha};
}

}  // namespace lumen
