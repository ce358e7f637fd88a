/*
 * Registers a mask shape with the scene's RenderWorld while enabled and describes it as a draw
 * item.
 */
#include "engine/render/SpriteMask.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderWorld.h"

namespace lumen {

DrawItem SpriteMask::BuildItem() const {
    DrawItem item;
    // Makes SpriteBatcher put the item in a mask batch and ignore its alpha.
    item.isMask = true;
    item.transform = transform().LocalToWorld();
    item.size = size;
    item.shape = shape;
    item.params = params;
    return item;
}

void SpriteMask::OnEnable() {
    world_ = &scene().Service<RenderWorld>();
    world_->AddMask(this);
}

void SpriteMask::OnDisable() {
    if (world_) world_->RemoveMask(this);
    world_ = nullptr;
}

}  // namespace lumen
