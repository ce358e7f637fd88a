#pragma once
// Draws an outline of `color` around the sprite on its object while enabled: the sprite takes
// the shared outline material (resource "Sprite-Outline") and its own "_OutlineSize" and
// "_OutlineColor" overrides; disabling gives back the material it had before.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace lumen {

class Material;
class SpriteRenderer;

class SpriteOutline : public Component {
public:
    static constexpr const char* MATERIAL_NAME = "Sprite-Outline";

    Color color = Color::White();
    SpriteRenderer* _spriteRenderer = nullptr;
    float _outlineSize = 1;
    std::shared_ptr<Material> _preMat;

    void UpdateOutline(float outline);

    void OnEnable() override;
    void OnDisable() override;

private:
    static std::shared_ptr<Material> DefaultMaterial();
};

}  // namespace lumen
