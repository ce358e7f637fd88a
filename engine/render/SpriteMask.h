#pragma once
// A shape that limits where sprites with a mask interaction show: "visible inside mask"
// sprites appear only where some mask covers, "visible outside mask" only where none does.
// Masks apply to every sprite of their pass (world), whatever the sorting layers.
#include "engine/core/Component.h"
#include "engine/render/DrawItem.h"

namespace lumen {

class RenderWorld;

class SpriteMask : public Component {
public:
    SpriteShape shape = SpriteShape::Circle;
    Vec2 size{1, 1};
    ShapeParams params;

    DrawItem BuildItem() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    RenderWorld* world_ = nullptr;
};

}  // namespace lumen
