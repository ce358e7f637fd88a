#pragma once
// A ribbon behind a moving object: the object leaves a point each time it has moved
// `minVertexDistance` from the last one, points live `time` seconds, and the ribbon between
// them is drawn as one quad per segment (batched with everything else on its layer). Width
// and colour are read at each segment's age / time: 0 at the object, 1 at the end of the trail.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Gradient.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSource.h"
#include "engine/timing/AnimationCurve.h"

namespace lumen {

class RenderWorld;

class TrailRenderer : public Component, public RenderSource {
public:
    float time = 5;                 ///< seconds a point lives
    float widthMultiplier = 1;      ///< world units
    AnimationCurve widthCurve = AnimationCurve::FromKeys({{0, 1}, {1, 1}});
    Gradient colorGradient;         ///< white unless set
    float minVertexDistance = 0.1f; ///< world units
    /// While false no new points are added; the existing ones still fade out.
    bool emitting = true;
    bool useUnscaledTime = false;
    std::shared_ptr<Material> sharedMaterial;
    int sortingOrder = 0;
    void SetSortingLayer(std::string name) { sortingLayerName_ = std::move(name); layerIndex_ = -1; }
    const std::string& sortingLayerName() const { return sortingLayerName_; }

    /// Removes every point (the trail vanishes at once).
    void Clear() { points_.clear(); }
    /// Points left behind so far (the object's own position not included).
    int positionCount() const { return static_cast<int>(points_.size()); }
    /// Advances the trail's clock by `dt` seconds and records the object's position.
    void Tick(float dt);

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void Submit(RenderFrame& frame) override;

private:
    struct Point {
        Vec2 position;
        double born = 0;
    };

    std::vector<Point> points_;
    double clock_ = 0;
    std::string sortingLayerName_ = "Effect";
    int layerIndex_ = -1;
    RenderWorld* world_ = nullptr;
};

}  // namespace lumen
