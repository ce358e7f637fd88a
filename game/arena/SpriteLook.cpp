/*
 * Copies the look's three fields onto a renderer, replacing what it had.
 */
#include "game/arena/SpriteLook.h"

#include "engine/render/SpriteRenderer.h"

namespace lumen {

void SpriteLook::ApplyTo(SpriteRenderer& renderer) const {
    renderer.shape = shape;
    renderer.params = params;
    renderer.size = size;
}

}  // namespace lumen
