/*
 * Measures the active children and their gaps in a first pass, then places their centres from the
 * row's left edge in a second.
 */
#include "game/ui/ingame/BadgeRow.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace lumen {

void BadgeRow::Arrange() {
    std::vector<RectTransform*> shown;
    float width = 0;
    for (Transform* child : transform().children()) {
        if (!child->gameObject().activeSelf()) continue;
        if (auto* rt = child->gameObject().GetComponent<RectTransform>()) {
            width += rt->sizeDelta.x + (shown.empty() ? 0 : spacing);
            shown.push_back(rt);
        }
    }
    // Widths 40 and 60 with spacing 16 make 116: x starts at -58 and the centres land at -38 and
    // 28.
    float x = -width * 0.5f;
    for (RectTransform* rt : shown) {
        rt->anchorMin = rt->anchorMax = {0.5f, 0.5f};
        rt->pivot = {0.5f, 0.5f};
        rt->anchoredPosition.x = x + rt->sizeDelta.x * 0.5f;
        x += rt->sizeDelta.x + spacing;
    }
}

}  // namespace lumen
