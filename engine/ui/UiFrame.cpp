/*
 * Flattens the canvas trees into one node list in draw order and answers pointer hits from it.
 * Walk computes each node from its parent's finished entry, passing down transform, alpha, pointer
 * flags and clip, so a parent must be stored before its children. Raycast reads the list
 * backwards, which makes the last drawn graphic win. The list is a snapshot: it holds plain
 * pointers to objects and canvases and has to be rebuilt after the scene changes.
 */
#include "engine/ui/UiFrame.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

namespace lumen {
namespace {

Rect Bounds(const Affine2& m, const Rect& r) {
    Vec2 pts[4] = {m.Apply({r.x, r.y}), m.Apply({r.x + r.width, r.y}), m.Apply({r.x, r.y + r.height}),
                   m.Apply({r.x + r.width, r.y + r.height})};
    Vec2 lo = pts[0], hi = pts[0];
    for (Vec2 p : pts) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// Sizes stop at zero, so masks that don't overlap leave an empty clip instead of a negative one
// that later intersections would carry on.
Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Only root canvases are collected; a canvas nested in another is reached by walking its root's
// tree and would otherwise be listed twice.
void CollectCanvases(Scene& scene, std::vector<Canvas*>& out) {
    for (Canvas* c : scene.FindObjectsOfType<Canvas>())
        if (c->isActiveAndEnabled() && c->IsRootCanvas()) out.push_back(c);
}

}  // namespace

void UiFrame::Build(Engine& engine) {
    nodes_.clear();
    canvases_.clear();
    CollectCanvases(engine.scenes().PersistentScene(), canvases_);
    if (Scene* s = engine.scenes().ActiveScene()) CollectCanvases(*s, canvases_);
    std::stable_sort(canvases_.begin(), canvases_.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    for (size_t i = 0; i < canvases_.size(); ++i) Walk(canvases_[i]->gameObject(), -1, canvases_[i], static_cast<int>(i));
}

void UiFrame::Walk(GameObject& go, int parent, Canvas* canvas, int canvasIndex) {
    if (!go.activeSelf() || go.IsDestroyed()) return;
    UiNode n;
    n.object = &go;
    n.canvas = canvas;
    n.canvasIndex = canvasIndex;
    n.parent = parent;
    float groupAlpha = 1;
    bool groupRaycast = true, groupInteract = true, stopGroups = false;
    // Several groups on one object combine: alphas multiply, and a single group that blocks
    // raycasts or interaction decides for all. Disabled groups have no say.
    for (CanvasGroup* g : go.GetComponents<CanvasGroup>()) {
        if (!g->enabled()) continue;
        groupAlpha *= g->alpha;
        groupRaycast = groupRaycast && g->blocksRaycasts;
        groupInteract = groupInteract && g->interactable;
        stopGroups = stopGroups || g->ignoreParentGroups;
    }
    if (parent < 0) {
        Vec2 s = canvas->Size();
        n.rect = {0, 0, s.x, s.y};
        n.alpha = groupAlpha;
        n.raycastable = groupRaycast && groupInteract;
        n.interactable = groupInteract;
    } else {
        // This reference must not outlive the block: the push_back below can move the vector's
        // storage, which is also why children receive an index instead of a pointer.
        const UiNode& p = nodes_[parent];
        // LocalMatrixIn also fills in the node's rectangle, through its last argument.
        n.toCanvas = p.toCanvas * RectTransform::LocalMatrixIn(go, p.rect, &n.rect);
        // Under a parent at 0.5, a group alpha of 0.8 gives 0.4, or 0.8 when a group here ignores
        // its parents.
        n.alpha = (stopGroups ? 1 : p.alpha) * groupAlpha;
        n.raycastable = (stopGroups || p.raycastable) && groupRaycast && groupInteract;
        n.interactable = (stopGroups || p.interactable) && groupInteract;
        n.clipped = p.clipped;
        n.clip = p.clip;
        // A mask clips its descendants, so it is applied after the parent's own clip is copied.
        if (nodes_[parent].object->GetComponent<RectMask>() && nodes_[parent].object->GetComponent<RectMask>()->enabled()) {
            // Clips are kept in canvas units as axis-aligned bounds, so nested masks can be
            // intersected whatever their own transforms are.
            Rect maskRect = Bounds(p.toCanvas, p.rect);
            n.clip = p.clipped ? Intersect(p.clip, maskRect) : maskRect;
            n.clipped = true;
        }
    }
    const int index = static_cast<int>(nodes_.size());
    nodes_.push_back(n);
    const auto& children = go.transform().children();
    for (size_t i = 0; i < children.size(); ++i) Walk(children[i]->gameObject(), index, canvas, canvasIndex);
}

void UiFrame::BuildCanvas(Canvas& canvas) {
    nodes_.clear();
    canvases_.assign(1, &canvas);
    Walk(canvas.gameObject(), -1, &canvas, 0);
}

int UiFrame::IndexOf(const GameObject& go) const {
    for (size_t i = 0; i < nodes_.size(); ++i)
        if (nodes_[i].object == &go) return static_cast<int>(i);
    return -1;
}

// Works in the units of each node's own canvas, since canvases may scale differently. A graphic
// that fails its shape test lets the point through to whatever was drawn before it.
Graphic* UiFrame::Raycast(Vec2 screenPoint, int* nodeIndex) const {
    for (int i = static_cast<int>(nodes_.size()) - 1; i >= 0; --i) {
        const UiNode& n = nodes_[i];
        if (!n.raycastable) continue;
        const Vec2 canvasPoint = n.canvas->ScreenToCanvas(screenPoint);
        if (n.clipped && !n.clip.Contains(canvasPoint)) continue;
        Vec2 local{};
        bool localDone = false;
        auto& comps = n.object->Components();
        // Components are tried last to first, like the nodes. The inverse transform is computed
        // only once an eligible graphic turns up, and then shared by the others on the node.
        for (size_t c = comps.size(); c-- > 0;) {
            auto* g = dynamic_cast<Graphic*>(comps[c].get());
            if (!g || !g->raycastTarget || !g->isActiveAndEnabled()) continue;
            if (!localDone) { local = n.toCanvas.Inverse().Apply(canvasPoint); localDone = true; }
            if (g->HitLocal(local, n.rect)) {
                if (nodeIndex) *nodeIndex = i;
                return g;
            }
        }
    }
    if (nodeIndex) *nodeIndex = -1;
    return nullptr;
}

}  // namespace lumen
