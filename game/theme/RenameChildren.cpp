/*
 * Rewrites each child's name from scratch in list order, so a second run renumbers the children
 * instead of appending digits.
 */
#include "game/theme/RenameChildren.h"

#include <cstdio>

#include "engine/core/GameObject.h"

namespace lumen {

void RenameChildren::Rename() {
    int i = 0;
    for (Transform* child : transform().children()) {
        char number[16];
        std::snprintf(number, sizeof number, "%03d", i + startAt);
        child->gameObject().name = prefix + number;
        ++i;
    }
}

}  // namespace lumen
