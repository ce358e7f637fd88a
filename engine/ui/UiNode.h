#pragma once
// One active object of a canvas tree as seen by a UI pass: where it is, how opaque, whether
// pointers may hit it and what clips it. Built fresh by UiFrame; valid until the next build.
#include "engine/core/Math.h"

namespace lumen {

class Canvas;
class GameObject;

struct UiNode {
    GameObject* object = nullptr;
    Canvas* canvas = nullptr;     ///< the root canvas of the tree
    int canvasIndex = 0;          ///< position of that canvas in draw order
    int parent = -1;              ///< index of the parent node, -1 for the canvas object
    Affine2 toCanvas;             ///< local units (pivot origin) to canvas units
    Rect rect;                    ///< own rectangle in local units
    float alpha = 1;              ///< product of the CanvasGroup alphas above
    bool raycastable = true;      ///< no group above turns raycasts or interaction off
    bool interactable = true;     ///< no group above is non-interactable
    bool clipped = false;         ///< a RectMask above clips this node to `clip`
    Rect clip;                    ///< clip rectangle in canvas units (when clipped)
};

}  // namespace lumen
