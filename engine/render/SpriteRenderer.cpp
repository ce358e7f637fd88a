/*
 * Describes a sprite as a draw item, with an optional larger copy behind its outline. BuildItem
 * looks up and caches the layer index and transform; BuildItemConcurrently only reads those
 * caches, so it works once BuildItem has run. Both leave the remaining fields to FillItem.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/SortingLayers.h"

namespace lumen {

void SpriteRenderer::SetSortingLayer(std::string name) {
    sortingLayerName_ = std::move(name);
    // A negative index makes the next BuildItem look the name up again.
    layerIndex_ = -1;
}

Material& SpriteRenderer::material() {
    // The first call clones the material, so changes made through the result do not reach other
    // renderers sharing it.
    if (!ownsMaterial_) {
        sharedMaterial = sharedMaterial ? std::make_shared<Material>(*sharedMaterial) : std::make_shared<Material>();
        ownsMaterial_ = true;
    }
    return *sharedMaterial;
}

DrawItem SpriteRenderer::BuildItem(const SortingLayers& layers) {
    DrawItem item;
    BuildItem(layers, item);
    return item;
}

void SpriteRenderer::BuildItem(const SortingLayers& layers, DrawItem& item) {
    // The index holds only for the list it came from, so another SortingLayers object also forces
    // a lookup.
    if (layerIndex_ < 0 || layerSource_ != &layers) {
        layerIndex_ = layers.IndexOf(sortingLayerName_);
        layerSource_ = &layers;
    }
    if (!transform_) transform_ = &transform();
    item.transform = transform_->LocalToWorld();
    FillItem(item);
}

bool SpriteRenderer::BuildItemConcurrently(const SortingLayers& layers, DrawItem& item) const {
    // False means nothing was written and the caller must use BuildItem, which may fill the
    // caches.
    if (layerIndex_ < 0 || layerSource_ != &layers || !transform_) return false;
    item.transform = transform_->LocalToWorldUncached();
    FillItem(item);
    return true;
}

void SpriteRenderer::FillItem(DrawItem& item) const {
    item.layer = layerIndex_;
    item.order = sortingOrder;
    // A flip is a negative size.
    item.size = {flipX ? -size.x : size.x, flipY ? -size.y : size.y};
    item.shape = shape;
    item.icon = icon;
    item.blend = BlendMode::Alpha;
    item.mask = maskInteraction;
    item.isMask = false;
    item.color = color;
    item.params = params;
    item.texture = texture;
    item.uv = uv;
    if (sharedMaterial) {
        item.blend = sharedMaterial->blend;
        sharedMaterial->properties.ApplyTo(item.params, item.color);
    }
    // Applied after the material, so the renderer's own values win.
    if (!block_.Empty()) block_.ApplyTo(item.params, item.color);
}

void SpriteRenderer::Internal_Prefetch() const {
    const char* from = reinterpret_cast<const char*>(&shape);
    const char* to = reinterpret_cast<const char*>(&block_) + 64;  // its flags come first
    for (const char* p = from; p < to; p += 64) __builtin_prefetch(p);
    // Steps of 64 bytes from an unaligned start can miss the last cache line, so its final byte is
    // fetched too.
    __builtin_prefetch(to - 1);
}

void SpriteRenderer::Internal_PrefetchTransform() const {
    if (!transform_) return;
    __builtin_prefetch(transform_);
    __builtin_prefetch(reinterpret_cast<const char*>(transform_ + 1) - 1);
}

bool SpriteRenderer::BuildOutlineItem(const DrawItem& item, DrawItem& outline) const {
    // Textures and glyphs have no distance field to grow.
    if (item.shape == SpriteShape::Textured || item.shape == SpriteShape::Glyph) return false;
    // Asked of every sprite every frame, and most set no properties at all.
    if (block_.Empty() && (!sharedMaterial || sharedMaterial->properties.Empty())) return false;
    float width = 0;
    if (block_.HasFloat("_OutlineSize")) width = block_.GetFloat("_OutlineSize");
    else if (sharedMaterial && sharedMaterial->properties.HasFloat("_OutlineSize"))
        width = sharedMaterial->properties.GetFloat("_OutlineSize");
    if (width <= 0) return false;
    Color color = Color::White();
    if (block_.HasColor("_OutlineColor")) color = block_.GetColor("_OutlineColor");
    else if (sharedMaterial && sharedMaterial->properties.HasColor("_OutlineColor"))
        color = sharedMaterial->properties.GetColor("_OutlineColor");
    outline = item;
    // Twice the width, since the size grows on both sides.
    const float grow = 2 * width * OUTLINE_UNIT;
    // A flipped size grows away from zero: -2 with grow 0.5 becomes -2.5.
    outline.size.x += item.size.x < 0 ? -grow : grow;
    outline.size.y += item.size.y < 0 ? -grow : grow;
    outline.color = color;
    return true;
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
