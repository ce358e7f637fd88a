#pragma once
// Play counters kept in the saved record (member order is the saved order).

namespace lumen {

struct Statistics {
    int DestroyEnemy = 0;
    int WatchAdsTime = 0;
    int MoveDistance = 0;
    int DeadTime = 0;
    int PowerupReverseTaken = 0;
    int PowerupCloneTaken = 0;
    int PowerupShieldTaken = 0;
    int PowerupSlowEnemyTaken = 0;
    int PowerupBountyTaken = 0;
    int PowerupTokenTaken = 0;
    int PowerupTimeTaken = 0;
    int PowerupClearTaken = 0;
    int PoweupBombTaken = 0;
};

}  // namespace lumen
