#pragma once
// A small UI world for tests: an engine with a chosen screen size, one canvas and helpers to
// add rectangles and to feed pointer records through whole steps.
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiInputRouter.h"

namespace lumen::uitest {

inline const char* TestFontPath() { return "/usr/share/fonts/truetype/quicksand/Quicksand-Medium.ttf"; }

struct UiScene {
    Engine engine;
    Canvas* canvas = nullptr;

    explicit UiScene(int width = 1920, int height = 1080) {
        engine.screen() = {width, height};
        canvas = &AddCanvas("Canvas", 0);
    }
    Scene& scene() { return engine.scenes().PersistentScene(); }
    UiInputRouter& router() { return engine.Service<UiInputRouter>(); }

    Canvas& AddCanvas(const std::string& name, int sortingOrder) {
        GameObject& go = scene().CreateObject(name);
        go.AddComponent<RectTransform>();
        Canvas& c = go.AddComponent<Canvas>();
        c.sortingOrder = sortingOrder;
        return c;
    }
    /// A rectangle with fixed anchors at `anchor`, pivot at its centre unless given.
    RectTransform& Rect(const std::string& name, GameObject* parent, Vec2 anchor, Vec2 pos, Vec2 size,
                        Vec2 pivot = {0.5f, 0.5f}) {
        GameObject& go = scene().CreateObject(name, parent ? parent : &canvas->gameObject());
        auto& rt = go.AddComponent<RectTransform>();
        rt.anchorMin = rt.anchorMax = anchor;
        rt.anchoredPosition = pos;
        rt.sizeDelta = size;
        rt.pivot = pivot;
        return rt;
    }
    /// A rectangle with an Image that takes pointers.
    Image& Panel(const std::string& name, GameObject* parent, Vec2 anchor, Vec2 pos, Vec2 size) {
        return Rect(name, parent, anchor, pos, size).gameObject().AddComponent<Image>();
    }

    void Pointer(int64_t id, PointerPhase phase, Vec2 screen) { engine.input().PushPointer({id, phase, screen}); }
    /// One step with a single pointer record.
    void Step(int64_t id, PointerPhase phase, Vec2 screen) {
        Pointer(id, phase, screen);
        engine.Step();
    }
};

}  // namespace lumen::uitest
