#include "engine/render/SpriteRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/SortingLayers.h"

namespace lumen {

void SpriteRenderer::SetSortingLayer(std::string name) {
    sortingLayerName_ = std::move(name);
    layerIndex_ = -1;
}

Material& SpriteRenderer::material() {
    if (!ownsMaterial_) {
        sharedMaterial = sharedMaterial ? std::make_shared<Material>(*sharedMaterial) : std::make_shared<Material>();
        ownsMaterial_ = true;
    }
    return *sharedMaterial;
}

DrawItem SpriteRenderer::BuildItem(const SortingLayers& layers) {
    if (layerIndex_ < 0 || layerSource_ != &layers) {
        layerIndex_ = layers.IndexOf(sortingLayerName_);
        layerSource_ = &layers;
    }
    DrawItem item;
    item.layer = layerIndex_;
    item.order = sortingOrder;
    item.transform = transform().LocalToWorld();
    item.size = {flipX ? -size.x : size.x, flipY ? -size.y : size.y};
    item.shape = shape;
    item.icon = icon;
    item.mask = maskInteraction;
    item.color = color;
    item.params = params;
    item.texture = texture;
    item.uv = uv;
    if (sharedMaterial) {
        item.blend = sharedMaterial->blend;
        sharedMaterial->properties.ApplyTo(item.params, item.color);
    }
    if (!block_.Empty()) block_.ApplyTo(item.params, item.color);
    return item;
}

void SpriteRenderer::OnEnable() {
    world_ = &scene().Service<RenderWorld>();
    world_->AddSprite(this);
}

void SpriteRenderer::OnDisable() {
    if (world_) world_->RemoveSprite(this);
    world_ = nullptr;
}

}  // namespace lumen
