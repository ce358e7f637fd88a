#pragma once
// A flattened view of every canvas in the engine's scenes, in draw order: canvases by
// sortingOrder (ties: persistent scene first, then creation order), each tree depth-first
// with parents before children and children in sibling order. Inactive objects are left out
// with their subtrees. Both pointer routing and drawing build one per step.
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/UiNode.h"

namespace lumen {

class Engine;
class Canvas;
class Graphic;

class UiFrame {
public:
    /// Rebuilds the node list from the current scene state.
    void Build(Engine& engine);
    /// Rebuilds the node list from one canvas tree only.
    void BuildCanvas(Canvas& canvas);

    const std::vector<UiNode>& Nodes() const { return nodes_; }
    const std::vector<Canvas*>& Canvases() const { return canvases_; }
    /// Index of the node of `go`, or -1.
    int IndexOf(const GameObject& go) const;

    /// The topmost graphic under `screenPoint` that takes pointers: a live raycastTarget
    /// graphic whose node is raycastable, inside its clip, hit by its own shape test.
    /// Searches in reverse draw order; nullptr when the point is over no UI.
    Graphic* Raycast(Vec2 screenPoint, int* nodeIndex = nullptr) const;

private:
    void Walk(GameObject& go, int parent, Canvas* canvas, int canvasIndex);

    std::vector<UiNode> nodes_;
    std::vector<Canvas*> canvases_;
};

}  // namespace lumen
