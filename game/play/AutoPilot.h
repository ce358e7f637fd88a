#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace lumen {

class CircleCollider2D;
class LevelStates;
class Player;

/// The autopilot of automated runs: steers the player like a thumb would, through the same
/// PlayerMoveEvent the joystick sends. Each step it predicts where every enemy will be over
/// the next moments (from how it moved since the last step) and picks, among a fan of
/// directions, the one that keeps the player farthest from harm and off the rim.
class AutoPilot : public Component {
public:
    float lookAhead = 0.7f;   ///< seconds of prediction
    float rimMargin = 0.6f;   ///< world units kept from the arena's edge
    std::shared_ptr<LevelStates> levelStates;
    /// When set, every steering passes through it before it is sent (a weaker pilot's hand).
    std::function<Vec2(Vec2)> steeringFilter;

    void Inject(Container& container) override;
    void Awake() override;
    void Update() override;

    /// The steering for a player at `player` moving at `speed` among `threats` (position and
    /// velocity per enemy), inside an arena of `arenaRadius`. Length 0..1.
    Vec2 ChooseSteering(Vec2 player, float speed, float arenaRadius) const;

    /// The steerings weighed: standing still, then 24 directions counter-clockwise from +x at
    /// full deflection, then the same 24 at 0.45.
    static constexpr int kCandidates = 49;
    static const std::array<Vec2, kCandidates>& Candidates();
    /// The harm each candidate steering leads into within the look-ahead, from the enemies and
    /// the rim (the goal and the pull to the middle are added on choosing).
    std::array<float, kCandidates> Dangers(Vec2 player, float speed, float arenaRadius) const;

    struct Threat {
        Vec2 position, velocity;
        float radius;
    };
    std::vector<Threat> threats;
    /// The threats as columns for the danger search: where each is and where it will be in one
    /// sample, its radius, which of them may reach that sample's points (one bit each) and the
    /// list of those, for all the points and for the nearer ones.
    struct InReach {
        std::vector<float> fromX, fromY, velocityX, velocityY, x, y, radius;
        std::vector<uint8_t> reachesAll, reachesNear;
        std::vector<int> all, near;
    };

    /// Where the quest wants the player (a token, a safe zone, a useful pickup); the danger
    /// search weighs it against the threats. `reach` is how close counts as there.
    struct Goal {
        Vec2 position;
        float reach = 0;
        float weight = 0;  ///< cost per world unit still to go; 0: no goal
    };
    Goal goal;
    /// Picks `goal` among the arena's safe zones and pickups now in play.
    void ChooseGoal(Vec2 player, const std::vector<GameObject*>& zones, const std::vector<GameObject*>& pickups);
    /// How far from the goal a direction leaves the player within the look-ahead, weighted.
    float GoalCost(Vec2 player, Vec2 direction, float speed) const;

private:
    /// The scene's first live player, as a search of every object would find it.
    Player* FindPlayer();
    /// Fills `threats` from the enemies now in play, each one's velocity from its last place.
    void TrackEnemies(const std::vector<GameObject*>& enemies, float dt);

    Ref<Player> player_;
    bool playerSpawned_ = false;
    struct Tracked {
        int id;  ///< the enemy's instance id
        Vec2 position;
        Ref<CircleCollider2D> body;
        CircleCollider2D* circle;  ///< what `body` holds; read only while `body` is alive
    };
    /// Each enemy as of the last step, sorted by id; `seen_` is this step's, kept only so that
    /// its storage is reused.
    std::vector<Tracked> lastPositions_, seen_;
    bool joystickReleased_ = false;
    /// This step's enemies, safe zones and pickups, found in one walk of the scene.
    std::array<std::vector<GameObject*>, 3> tagged_;
    mutable InReach inReach_;  ///< kept only so that its storage is reused
};

}  // namespace lumen
