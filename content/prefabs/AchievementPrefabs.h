#pragma once

namespace lumen {

class Resources;

/// Registers the unlock toast templates: "Achievements/GO_AchivementDisplayer" (the container
/// a HUD puts on its canvas) and "Achievements/GO_AchivementDisplayItem" (one toast).
void RegisterAchievementPrefabs(Resources& resources);

}  // namespace lumen
