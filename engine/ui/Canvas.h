#pragma once
// A screen-space overlay canvas: the root of a UI tree, drawn over the world. Its size in
// canvas units follows the screen (engine().screen()) through the scale mode; the default
// scales from a 1920x1080 reference with "expand": the scale is the smaller of the two
// screen/reference ratios, so the reference rectangle always fits and the canvas grows on
// the longer side (a 2340x1080 phone gets a 2340x1080 canvas, a 2048x1536 tablet a
// 1920x1440 one). Canvases draw in ascending sortingOrder, ties in scene order (the
// persistent scene first). A Canvas below another canvas is an ordinary UI object.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/RenderSource.h"

namespace lumen {

enum class CanvasRenderMode { ScreenSpaceOverlay };
enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };
/// How ScaleWithScreenSize picks the scale when the aspect differs from the reference.
enum class ScreenMatchMode { Expand, Shrink, MatchWidthOrHeight };

/// A root canvas registers with its scene's RenderWorld while enabled and submits its tree to
/// the screen list on the "UI" sorting layer, its sortingOrder as order in layer.
class Canvas : public Component, public RenderSource {
public:
    CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
    CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    Vec2 referenceResolution{1920, 1080};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::Expand;
    /// MatchWidthOrHeight only: 0 matches width, 1 matches height, between blends logarithmically.
    float matchWidthOrHeight = 0;
    /// ConstantPixelSize only: canvas units per pixel inverse (2 = everything twice as large).
    float constantScaleFactor = 1;
    int sortingOrder = 0;

    /// Window pixels per canvas unit for the current screen.
    float ScaleFactor() const;
    /// Canvas size in canvas units.
    Vec2 Size() const;
    Vec2 ScreenSize() const;
    /// Window pixels (top-left origin, y down) to canvas units (bottom-left origin, y up).
    Vec2 ScreenToCanvas(Vec2 screen) const;
    Vec2 CanvasToScreen(Vec2 canvas) const;
    /// No ancestor carries a Canvas.
    bool IsRootCanvas() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Submit(RenderFrame& frame) override;

private:
    bool registered_ = false;
};

}  // namespace lumen
