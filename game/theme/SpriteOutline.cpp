/*
 * Swaps the sprite's material on enable and puts the remembered one back on disable; the renderer
 * is looked up once and kept.
 */
#include "game/theme/SpriteOutline.h"

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"

namespace lumen {

std::shared_ptr<Material> SpriteOutline::DefaultMaterial() {
    // One material for every outlined sprite; each keeps its own size and colour as overrides.
    static const std::shared_ptr<Material> material = std::make_shared<Material>(MATERIAL_NAME);
    return material;
}

void SpriteOutline::OnEnable() {
    if (!_spriteRenderer) _spriteRenderer = GetComponent<SpriteRenderer>();
    if (!_spriteRenderer) return;
    // Read before the swap, or the material to give back would be lost.
    _preMat = _spriteRenderer->sharedMaterial;
    _spriteRenderer->sharedMaterial = DefaultMaterial();
    UpdateOutline(_outlineSize);
}

void SpriteOutline::OnDisable() {
    if (_spriteRenderer) _spriteRenderer->sharedMaterial = _preMat;
}

// Writes to this renderer's own overrides, not the shared material. The size is not stored, so the
// next enable returns to _outlineSize.
void SpriteOutline::UpdateOutline(float outline) {
    if (!_spriteRenderer) return;
    MaterialProperties& block = _spriteRenderer->propertyBlock();
    block.SetFloat("_OutlineSize", outline);
    block.SetColor("_OutlineColor", color);
}

}  // namespace lumen
