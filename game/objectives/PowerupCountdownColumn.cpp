/*
 * Repositions the running badges on every LateUpdate, so gaps close as effects end.
 */
#include "game/objectives/PowerupCountdownColumn.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/objectives/PowerupCountdownRing.h"

namespace lumen {

void PowerupCountdownColumn::LateUpdate() {
    const auto* column = GetComponent<RectTransform>();
    if (!column) return;
    // With height 590 and spacing 118, the first centre is at 295 - 59 = 236 and the next at 118.
    float y = column->size().y / 2 - spacing / 2;
    for (Transform* child : transform().children()) {
        auto* ring = child->gameObject().GetComponent<PowerupCountdownRing>();
        auto* rect = child->gameObject().GetComponent<RectTransform>();
        if (!ring || !rect || !ring->Running()) continue;
        rect->anchoredPosition = {0, y};
        y -= spacing;
    }
}

}  // namespace lumen
