/*
 * Combines the settings of the enabled groups on an object and its ancestors. ForGroups walks up
 * the parents, and the three queries fold what it visits, giving 1 or true where there is no
 * group.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"

namespace lumen {
namespace {

template <class Fn>
void ForGroups(const GameObject& go, Fn&& fn) {
    for (const Transform* t = &go.transform(); t; t = t->parent()) {
        bool stop = false;
        for (CanvasGroup* g : t->gameObject().GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            fn(*g);
            stop = stop || g->ignoreParentGroups;
        }
        // Tested after the inner loop, so the other groups on the same object still count,
        // whatever their order.
        if (stop) return;
    }
}

}  // namespace

float CanvasGroup::AlphaOf(const GameObject& go) {
    float a = 1;
    ForGroups(go, [&](const CanvasGroup& g) { a *= g.alpha; });
    return a;
}

bool CanvasGroup::InteractableOf(const GameObject& go) {
    bool ok = true;
    ForGroups(go, [&](const CanvasGroup& g) { ok = ok && g.interactable; });
    return ok;
}

bool CanvasGroup::BlocksRaycastsOf(const GameObject& go) {
    bool ok = true;
    ForGroups(go, [&](const CanvasGroup& g) { ok = ok && g.blocksRaycasts; });
    return ok;
}

}  // namespace lumen
