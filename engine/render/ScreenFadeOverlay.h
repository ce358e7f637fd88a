#pragma once
// A full-screen quad of one colour drawn over everything, UI included (top of the "Scene
// Transition" layer): scene transitions fade it in to cover and out to reveal, flashes blink
// it. Driven by ScreenFadeStep / FlashStep or directly through `color`.
//   ScreenFadeOverlay::For(engine)  — the engine-wide one, on an object of the persistent scene
#include "engine/core/Component.h"
#include "engine/render/RenderSource.h"

namespace lumen {

class RenderWorld;

class ScreenFadeOverlay : public Component, public RenderSource {
public:
    /// The colour drawn; alpha 0 draws nothing, alpha 1 covers the frame.
    Color color = Color::Clear();

    /// The overlay on "GO_Screen_Fade" in the persistent scene, created on first use.
    static ScreenFadeOverlay& For(Engine& engine);

    void OnEnable() override;
    void OnDisable() override;
    void Submit(RenderFrame& frame) override;

private:
    RenderWorld* world_ = nullptr;
};

}  // namespace lumen
