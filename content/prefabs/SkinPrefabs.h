#pragma once

namespace lumen {

class Resources;

/// Registers, for every shipped skin look, the burst the player's first spawn in a scene sets
/// off (SkinLook::SpawnPath) and the preview the skin list shows (SkinLook::LogoPath): a UI
/// object filling its parent that draws the body, its halo and its trail ring in the look's
/// own colours.
void RegisterSkinPrefabs(Resources& resources);

}  // namespace lumen
