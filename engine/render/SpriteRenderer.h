#pragma once
// Draws one procedural sprite at its object's transform. Registers with the scene's
// RenderWorld while enabled, so the renderer never walks the scene.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/render/DrawItem.h"
#include "engine/render/Material.h"

namespace lumen {

class RenderWorld;
class SortingLayers;

class SpriteRenderer : public Component {
public:
    SpriteShape shape = SpriteShape::Circle;
    SpriteIcon icon = SpriteIcon::None;
    Color color = Color::White();
    Vec2 size{1, 1};       ///< local units before the transform's scale
    ShapeParams params;    ///< defaults; the material and property block override known names
    bool flipX = false;
    bool flipY = false;
    MaskInteraction maskInteraction = MaskInteraction::None;
    TextureId texture;     ///< for Textured / Glyph shapes
    Rect uv{0, 0, 1, 1};

    /// Sorting layer by name (unknown names fall back to "Default"); order within the layer.
    void SetSortingLayer(std::string name);
    const std::string& sortingLayerName() const { return sortingLayerName_; }
    int sortingOrder = 0;

    /// The material shared with other renderers (may be null: plain alpha sprite).
    std::shared_ptr<Material> sharedMaterial;
    /// This renderer's own material: a copy of the shared one made on first use, so setting
    /// "_Arc1" here changes this sprite only.
    Material& material();
    /// Per-renderer overrides applied over the material without copying it.
    MaterialProperties& propertyBlock() { return block_; }

    /// The draw item for this frame (layer index resolved through `layers`).
    DrawItem BuildItem(const SortingLayers& layers);
    /// The same, written over `item` where it lies (a slot of the frame's list).
    void BuildItem(const SortingLayers& layers, DrawItem& item);
    /// The same item, safe to build for different sprites on several threads at once while
    /// nothing moves. False, with nothing written, when this sprite has a layer to look up
    /// first: then BuildItem must do it.
    bool BuildItemConcurrently(const SortingLayers& layers, DrawItem& item) const;
    /// World units of outline per unit of "_OutlineSize".
    static constexpr float OUTLINE_UNIT = 0.02f;
    /// When the material or the property block sets "_OutlineSize" above 0 on a drawn shape:
    /// the same shape grown by that outline on every side, in "_OutlineColor" (white unless
    /// set), to be drawn just before `item`.
    bool BuildOutlineItem(const DrawItem& item, DrawItem& outline) const;

    void OnEnable() override;
    void OnDisable() override;

    // ---- RenderWorld bookkeeping -----------------------------------------------------------
    int Internal_Slot() const { return slot_; }
    void Internal_SetSlot(int slot) { slot_ = slot; }
    /// Asks the memory for what BuildItem reads of this sprite, or of its transform, ahead of
    /// the build: a crowd's sprites lie all over the heap and each would otherwise wait for it.
    void Internal_Prefetch() const;
    void Internal_PrefetchTransform() const;

private:
    /// Every field of the item but its transform.
    void FillItem(DrawItem& item) const;

    // Kept next to the public fields above, so that a build touches as few cache lines as it can.
    int layerIndex_ = -1;  ///< cached; -1 = resolve on next build
    const SortingLayers* layerSource_ = nullptr;
    Transform* transform_ = nullptr;  ///< the owner's, cached on first build
    MaterialProperties block_;
    std::string sortingLayerName_ = "Default";
    bool ownsMaterial_ = false;
    RenderWorld* world_ = nullptr;
    int slot_ = -1;
};

}  // namespace lumen
