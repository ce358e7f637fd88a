/*
 * Supplies one colour quad covering the window for fades and flashes. For finds the shared
 * component or makes it, OnEnable and OnDisable enter it in and take it out of the scene's
 * RenderWorld, and Submit adds a rectangle to the frame's screen list while the colour has alpha
 * above zero.
 */
#include "engine/render/ScreenFadeOverlay.h"

#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderWorld.h"

namespace lumen {

ScreenFadeOverlay& ScreenFadeOverlay::For(Engine& engine) {
    Scene& persistent = engine.scenes().PersistentScene();
    if (GameObject* go = persistent.Find("GO_Screen_Fade"))
        if (auto* overlay = go->GetComponent<ScreenFadeOverlay>()) return *overlay;
    return persistent.CreateObject("GO_Screen_Fade").AddComponent<ScreenFadeOverlay>();
}

void ScreenFadeOverlay::OnEnable() {
    world_ = &scene().Service<RenderWorld>();
    world_->AddSource(this);
}

void ScreenFadeOverlay::OnDisable() {
    if (world_) world_->RemoveSource(this);
    world_ = nullptr;
}

void ScreenFadeOverlay::Submit(RenderFrame& frame) {
    if (color.a <= 0) return;
    DrawItem item;
    item.layer = frame.layers.IndexOf("Scene Transition");
    item.order = std::numeric_limits<int>::max();
    item.shape = SpriteShape::Rect;
    item.color = color;
    // A little larger than the window so no antialiased edge shows.
    item.size = {static_cast<float>(frame.width) + 4, static_cast<float>(frame.height) + 4};
    // Placed by its centre: a 1280 × 720 frame gets a 1284 × 724 quad at (640, 360), two pixels
    // past each edge.
    item.transform = Affine2::TRS({frame.width * 0.5f, frame.height * 0.5f}, 0, {1, 1});
    frame.screen.Add(item);
}

}  // namespace lumen
