#pragma once
// Group settings for an object and its descendants: alpha multiplies every graphic below
// (nested groups multiply), and either flag off takes the whole subtree out of pointer hit
// tests, so pointers pass through to what lies beneath. Buttons below a non-interactable
// group also show their disabled look and ignore Enter.
#include "engine/core/Component.h"

namespace lumen {

class GameObject;

class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    /// Stops the walk up: groups above this one do not affect its subtree.
    bool ignoreParentGroups = false;

    /// Product of the alphas of the enabled groups on `go` and its ancestors.
    static float AlphaOf(const GameObject& go);
    /// False if any enabled group on `go` or above is not interactable.
    static bool InteractableOf(const GameObject& go);
    /// False if any enabled group on `go` or above does not block raycasts.
    static bool BlocksRaycastsOf(const GameObject& go);
};

}  // namespace lumen
