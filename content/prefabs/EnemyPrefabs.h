#pragma once

namespace lumen {

class Resources;

/// Registers the enemy and spawner templates under "Enemies/": GO_Enemy_Spawner,
/// GO_Enemy_Straight, GO_Enemy_Follower, GO_Enemy_Zigzag, GO_Enemy_Exploding,
/// GO_Enemy_Explosion, GO_Enemy_Splitting and GO_Enemy_Segment.
void RegisterEnemyPrefabs(Resources& resources);

}  // namespace lumen
