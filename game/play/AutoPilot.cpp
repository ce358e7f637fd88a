#include "game/play/AutoPilot.h"

#include <algorithm>
#include <array>
#include <cmath>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define LUMEN_AUTOPILOT_AVX2 1
#endif

#include "engine/core/Engine.h"
#include "engine/di/Container.h"
#include "engine/physics/CircleCollider2D.h"
#include "game/core/GameEvents.h"
#include "game/core/LevelStates.h"
#include "game/core/PowerupModel.h"
#include "game/objectives/BasePowerup.h"
#include "game/objectives/SafeZone.h"
#include "game/player/JoystickUI.h"
#include "game/player/Player.h"

namespace lumen {

void AutoPilot::Inject(Container& container) { levelStates = container.ResolveShared<LevelStates>(); }

float AutoPilot::GoalCost(Vec2 player, Vec2 direction, float speed) const {
    if (goal.weight <= 0) return 0;
    // The closest the path comes within the look-ahead, sooner being a little better: at full
    // speed the look-ahead reaches past most targets, so the end point alone would say
    // standing still is best.
    constexpr int kSamples = 7;
    float best = 1e9f;
    for (int i = 1; i <= kSamples; ++i) {
        const float t = lookAhead * static_cast<float>(i) / kSamples;
        const float gap = std::max(Vec2::Distance(player + direction * (speed * t), goal.position) - goal.reach, 0.0f);
        best = std::min(best, gap + 0.5f * t);
    }
    return goal.weight * best;
}

void AutoPilot::ChooseGoal(Vec2 player, const std::vector<GameObject*>& zones, const std::vector<GameObject*>& pickups) {
    goal = {};
    auto consider = [&](Vec2 at, float reach, float weight) {
        const float cost = Vec2::Distance(player, at);
        const float best = goal.weight > 0 ? Vec2::Distance(player, goal.position) : 1e9f;
        // A quest target beats a pickup of mere use; among equals the nearer wins.
        if (weight > goal.weight || (weight == goal.weight && cost < best)) goal = {at, reach, weight};
    };
    for (GameObject* zone : zones) {
        auto* sz = zone->GetComponent<SafeZone>();
        if (!sz || !sz->isShowup || sz->isDissolve || sz->remainingTime < 0.8f) continue;
        float radius = 0.5f;
        if (auto* c = zone->GetComponent<CircleCollider2D>()) radius = c->WorldRadius();
        consider(zone->transform().position(), 0.45f * radius, 4.0f);
    }
    for (GameObject* pickup : pickups) {
        auto* p = pickup->GetComponent<BasePowerup>();
        if (!p || !p->isShowup || p->isDissolve || !p->powerup) continue;
        const PowerupType code = p->powerup->code;
        if (code == PowerupType::Inverse_Movement) continue;  // it only gets in the way
        consider(pickup->transform().position(), 0, code == PowerupType::Token ? 4.0f : 0.3f);
    }
}

namespace {

constexpr int kCandidates = AutoPilot::kCandidates, kSamples = 7;
constexpr int kPadded = (kCandidates + 7) / 8 * 8;  ///< whole groups of eight
/// The sums keep the full fan in the first three groups of eight and the partial fan in the
/// next three, so that the partial fan, which stays nearer the player, can be weighed against
/// fewer enemies; standing still comes last, with the padding.
constexpr int kFullLanes = (kCandidates - 1) / 2, kStillLane = kCandidates - 1;
static_assert(kFullLanes % 8 == 0, "the full fan fills whole groups of eight");
constexpr int LaneOf(int candidate) { return candidate == 0 ? kStillLane : candidate - 1; }
using Lanes = std::array<float, kPadded>;

/// The enemies that may count in one sample, in order: where each will be and its radius,
/// for the first `count` of the indices `which`.
struct Packed {
    const float *x, *y, *radius;
    const int* which;
    int count;
};

#if defined(LUMEN_AUTOPILOT_AVX2)
// AddThreats below, eight points at a time, for processors that have it (the build does not
// assume it). The same operations lane by lane, none fused, and each point's sum still takes
// the enemies in order, so the same sums. Whether an enemy counts for a group at all is close
// to a coin toss, and a branch on it cost more than it saved.
__attribute__((target("avx2"))) void AddThreatsEight(const float* x, const float* y, float* danger, int lanes,
                                                     Packed enemies, float weight) {
    const __m256 w = _mm256_set1_ps(weight);
    const __m256 margin = _mm256_set1_ps(0.25f), reach = _mm256_set1_ps(2.5f), zero = _mm256_setzero_ps();
    const __m256 sign = _mm256_set1_ps(-0.0f), sixty = _mm256_set1_ps(60.0f), forty = _mm256_set1_ps(40.0f);
    const __m256 one = _mm256_set1_ps(1.0f), soft = _mm256_set1_ps(0.05f);
    for (int c = 0; c < lanes; c += 8) {
        const __m256 px = _mm256_loadu_ps(x + c), py = _mm256_loadu_ps(y + c);
        __m256 sum = _mm256_loadu_ps(danger + c);
        for (int j = 0; j < enemies.count; ++j) {
            const int k = enemies.which[j];
            const __m256 dx = _mm256_sub_ps(px, _mm256_set1_ps(enemies.x[k]));
            const __m256 dy = _mm256_sub_ps(py, _mm256_set1_ps(enemies.y[k]));
            const __m256 squared = _mm256_add_ps(_mm256_mul_ps(dx, dx), _mm256_mul_ps(dy, dy));
            const __m256 gap =
                _mm256_sub_ps(_mm256_sub_ps(_mm256_sqrt_ps(squared), _mm256_set1_ps(enemies.radius[k])), margin);
            const __m256 touching = _mm256_add_ps(sixty, _mm256_mul_ps(_mm256_xor_ps(gap, sign), forty));
            const __m256 near = _mm256_div_ps(one, _mm256_add_ps(_mm256_mul_ps(gap, gap), soft));
            const __m256 inside = _mm256_cmp_ps(gap, zero, _CMP_LE_OQ);
            const __m256 cost = _mm256_mul_ps(w, _mm256_blendv_ps(near, touching, inside));
            const __m256 counts = _mm256_cmp_ps(gap, reach, _CMP_LT_OQ);
            sum = _mm256_add_ps(sum, _mm256_and_ps(counts, cost));
        }
        _mm256_storeu_ps(danger + c, sum);
    }
}

// Place below, eight threats at a time: the same operations, none fused.
__attribute__((target("avx2"))) void PlaceEight(AutoPilot::InReach& in, int padded, float t, Vec2 player, float reach,
                                                float nearReach) {
    const __m256 time = _mm256_set1_ps(t), px = _mm256_set1_ps(player.x), py = _mm256_set1_ps(player.y);
    const __m256 edge = _mm256_set1_ps(2.75f), grow = _mm256_set1_ps(1.001f), spare = _mm256_set1_ps(1e-3f);
    const __m256 all = _mm256_set1_ps(reach), nearer = _mm256_set1_ps(nearReach);
    for (int k = 0; k < padded; k += 8) {
        const __m256 x =
            _mm256_add_ps(_mm256_loadu_ps(&in.fromX[k]), _mm256_mul_ps(_mm256_loadu_ps(&in.velocityX[k]), time));
        const __m256 y =
            _mm256_add_ps(_mm256_loadu_ps(&in.fromY[k]), _mm256_mul_ps(_mm256_loadu_ps(&in.velocityY[k]), time));
        _mm256_storeu_ps(&in.x[k], x);
        _mm256_storeu_ps(&in.y[k], y);
        const __m256 dx = _mm256_sub_ps(x, px), dy = _mm256_sub_ps(y, py);
        const __m256 away = _mm256_add_ps(_mm256_mul_ps(dx, dx), _mm256_mul_ps(dy, dy));
        const __m256 beyond = _mm256_add_ps(_mm256_loadu_ps(&in.radius[k]), edge);
        const __m256 limit = _mm256_add_ps(_mm256_mul_ps(_mm256_add_ps(all, beyond), grow), spare);
        const __m256 nearLimit = _mm256_add_ps(_mm256_mul_ps(_mm256_add_ps(nearer, beyond), grow), spare);
        in.reachesAll[k / 8] =
            static_cast<uint8_t>(_mm256_movemask_ps(_mm256_cmp_ps(away, _mm256_mul_ps(limit, limit), _CMP_LT_OQ)));
        in.reachesNear[k / 8] = static_cast<uint8_t>(
            _mm256_movemask_ps(_mm256_cmp_ps(away, _mm256_mul_ps(nearLimit, nearLimit), _CMP_LT_OQ)));
    }
}

const bool kHasAvx2 = (__builtin_cpu_init(), __builtin_cpu_supports("avx2"));
#endif

/// Where each threat will be at `t`, and, one bit per threat, whether it may come within 2.5
/// of its edge of a point `reach` from the player, and of one `nearReach` from it. The margins
/// absorb rounding (and a radius so large that adding to it would round away).
void Place(AutoPilot::InReach& in, int padded, float t, Vec2 player, float reach, float nearReach) {
#if defined(LUMEN_AUTOPILOT_AVX2)
    if (kHasAvx2) return PlaceEight(in, padded, t, player, reach, nearReach);
#endif
    for (int k = 0; k < padded; ++k) {
        const float x = in.fromX[k] + in.velocityX[k] * t, y = in.fromY[k] + in.velocityY[k] * t;
        in.x[k] = x;
        in.y[k] = y;
        const float dx = x - player.x, dy = y - player.y, away = dx * dx + dy * dy;
        const float beyond = in.radius[k] + 2.75f;
        const float limit = (reach + beyond) * 1.001f + 1e-3f, nearLimit = (nearReach + beyond) * 1.001f + 1e-3f;
        if (k % 8 == 0) in.reachesAll[k / 8] = in.reachesNear[k / 8] = 0;
        in.reachesAll[k / 8] |= static_cast<uint8_t>((away < limit * limit) << k % 8);
        in.reachesNear[k / 8] |= static_cast<uint8_t>((away < nearLimit * nearLimit) << k % 8);
    }
}

/// Adds to the danger of each of the first `lanes` points (a whole number of groups of eight)
/// the threat of `enemies`, in order: `weight` times a cost that climbs as the gap to an
/// enemy's edge closes, nothing from 2.5 on. Eight points at a time where the processor has
/// it; each point's sum takes the same steps in the same order either way (a point out of
/// reach adds zero), so the choice is the same to the bit.
void AddThreats(const float* x, const float* y, float* danger, int lanes, Packed enemies, float weight) {
#if defined(LUMEN_AUTOPILOT_AVX2)
    if (kHasAvx2) return AddThreatsEight(x, y, danger, lanes, enemies, weight);
#endif
    for (int j = 0; j < enemies.count; ++j) {
        const int k = enemies.which[j];
        const Vec2 e{enemies.x[k], enemies.y[k]};
        for (int c = 0; c < lanes; ++c) {
            const float gap = Vec2::Distance({x[c], y[c]}, e) - enemies.radius[k] - 0.25f;
            if (gap < 2.5f) danger[c] += weight * (gap <= 0 ? 60.0f + -gap * 40.0f : 1.0f / (gap * gap + 0.05f));
        }
    }
}

}  // namespace

const std::array<Vec2, AutoPilot::kCandidates>& AutoPilot::Candidates() {
    static const std::array<Vec2, kCandidates> directions = [] {
        constexpr int kDirections = (kCandidates - 1) / 2;
        std::array<Vec2, kCandidates> d{};
        int n = 1;
        for (float magnitude : {1.0f, 0.45f})
            for (int i = 0; i < kDirections; ++i) d[n++] = Vec2::FromAngle(360.0f * i / kDirections) * magnitude;
        return d;
    }();
    return directions;
}

std::array<float, AutoPilot::kCandidates> AutoPilot::Dangers(Vec2 player, float speed, float arenaRadius) const {
    const std::array<Vec2, kCandidates>& directions = Candidates();
    // Each candidate's danger sums, sample by sample, its rim term and then every enemy's.
    // The samples go outermost so that each enemy's predicted place is worked out once per
    // sample, and enemies too far from every point of a sample are skipped as a whole.
    Lanes danger{}, atX, atY;
    atX.fill(player.x);  // the padding points are never read back
    atY.fill(player.y);
    // The threats as columns, padded to whole groups of eight.
    const int n = static_cast<int>(threats.size()), padded = (n + 7) / 8 * 8;
    InReach& in = inReach_;
    for (std::vector<float>* v : {&in.fromX, &in.fromY, &in.velocityX, &in.velocityY, &in.x, &in.y, &in.radius})
        v->assign(static_cast<size_t>(padded), 0.0f);
    for (std::vector<int>* v : {&in.all, &in.near}) v->resize(static_cast<size_t>(n));
    for (std::vector<uint8_t>* v : {&in.reachesAll, &in.reachesNear}) v->resize(static_cast<size_t>(padded / 8));
    for (int k = 0; k < n; ++k) {
        const Threat& th = threats[static_cast<size_t>(k)];
        in.fromX[k] = th.position.x;
        in.fromY[k] = th.position.y;
        in.velocityX[k] = th.velocity.x;
        in.velocityY[k] = th.velocity.y;
        in.radius[k] = th.radius;
    }
    const float inner = arenaRadius - rimMargin;
    for (int i = 1; i <= kSamples; ++i) {
        const float t = lookAhead * static_cast<float>(i) / kSamples;
        // How far this sample's points lie from the player (squared until the roots below):
        // all of them, and those after the full fan's lanes.
        float reach = 0, nearReach = 0;
        for (int c = 0; c < kCandidates; ++c) {
            const int lane = LaneOf(c);
            Vec2 p = player + directions[c] * (speed * t);
            const float fromCentre = p.Length();
            if (fromCentre > inner) {
                const float over = fromCentre - inner;
                danger[lane] += 4.0f * over * over + 2.0f * over;
                p = p * (inner / std::max(fromCentre, 1e-4f));  // the player is held inside
            }
            atX[lane] = p.x;
            atY[lane] = p.y;
            const float away = (p - player).LengthSquared();
            reach = std::max(reach, away);
            if (lane >= kFullLanes) nearReach = std::max(nearReach, away);
        }
        reach = std::sqrt(reach);
        nearReach = std::sqrt(nearReach);
        const float weight = 1.0f - 0.6f * static_cast<float>(i - 1) / kSamples;  // near future matters most
        // The enemies that may come within reach of all the points, and of the nearer ones,
        // listed in order without a branch: which ones do is close to a coin toss.
        Place(in, padded, t, player, reach, nearReach);
        int count = 0, nearCount = 0;
        for (int k = 0; k < n; ++k) {
            in.all[count] = in.near[nearCount] = k;
            count += in.reachesAll[k / 8] >> k % 8 & 1;
            nearCount += in.reachesNear[k / 8] >> k % 8 & 1;
        }
        const float *x = in.x.data(), *y = in.y.data(), *radius = in.radius.data();
        AddThreats(atX.data(), atY.data(), danger.data(), kFullLanes, {x, y, radius, in.all.data(), count}, weight);
        AddThreats(atX.data() + kFullLanes, atY.data() + kFullLanes, danger.data() + kFullLanes, kPadded - kFullLanes,
                   {x, y, radius, in.near.data(), nearCount}, weight);
    }
    std::array<float, kCandidates> out;
    for (int c = 0; c < kCandidates; ++c) out[c] = danger[LaneOf(c)];
    return out;
}

Vec2 AutoPilot::ChooseSteering(Vec2 player, float speed, float arenaRadius) const {
    const std::array<Vec2, kCandidates>& directions = Candidates();
    const std::array<float, kCandidates> danger = Dangers(player, speed, arenaRadius);
    Vec2 best{};
    float bestDanger = 0;
    for (int c = 0; c < kCandidates; ++c) {
        // a mild pull towards the open middle, and the quest's goal
        const float d = danger[c] + 0.02f * player.Length() + GoalCost(player, directions[c], speed);
        if (c == 0 || d < bestDanger - 1e-4f) {
            bestDanger = d;
            best = directions[c];
        }
    }
    return best;
}

void AutoPilot::Awake() {
    Listen<PlayerSpawnEvent>([this](const PlayerSpawnEvent&) { playerSpawned_ = true; });
}

Player* AutoPilot::FindPlayer() {
    // Searching every object's components for the player each step cost as much as the
    // steering. Players come only from the spawner, which announces each one, so the one found
    // last stays the first live player until it goes or another is announced.
    Player* player = player_.Get();
    if (playerSpawned_ || !player || player->IsDestroyed() || player->gameObject().IsDestroyed() ||
        !player->gameObject().activeInHierarchy() || &player->scene() != &scene()) {
        player = scene().FindObjectOfType<Player>();
        player_ = player ? player->SelfRef<Player>() : Ref<Player>();
        playerSpawned_ = false;
    }
    return player;
}

void AutoPilot::TrackEnemies(const std::vector<GameObject*>& enemies, float dt) {
    threats.clear();
    seen_.clear();
    bool sorted = true;
    for (GameObject* enemy : enemies) {
        const int id = enemy->InstanceId();
        const Vec2 pos = enemy->transform().position();
        Vec2 velocity{};
        Ref<CircleCollider2D> body;
        CircleCollider2D* circle = nullptr;
        const auto last = std::lower_bound(lastPositions_.begin(), lastPositions_.end(), id,
                                           [](const Tracked& e, int key) { return e.id < key; });
        if (last != lastPositions_.end() && last->id == id) {
            if (dt > 0) velocity = (pos - last->position) / dt;
            // Whether the circle still lives, without locking its handle: taking and dropping
            // a share of it for every enemy cost more than the rest of the tracking.
            if (last->body) circle = last->circle;
            body = std::move(last->body);
        }
        // An object's first live circle stays its first until destroyed: later ones are added
        // after it. Only then is it searched for again.
        if (!circle || circle->IsDestroyed()) {
            circle = enemy->GetComponent<CircleCollider2D>();
            body = circle ? circle->SelfRef<CircleCollider2D>() : Ref<CircleCollider2D>();
        }
        sorted = sorted && (seen_.empty() || seen_.back().id < id);
        seen_.push_back({id, pos, std::move(body), circle});
        threats.push_back({pos, velocity, circle ? circle->WorldRadius() : 0.3f});
    }
    // Objects are listed as they were made, so this is nearly always in order already.
    if (!sorted) std::sort(seen_.begin(), seen_.end(), [](const Tracked& a, const Tracked& b) { return a.id < b.id; });
    std::swap(lastPositions_, seen_);
}

void AutoPilot::Update() {
    if (!joystickReleased_) {
        for (JoystickUI* joystick : scene().FindObjectsOfType<JoystickUI>(true)) joystick->publishMoveEvents = false;
        joystickReleased_ = true;
    }
    Player* player = FindPlayer();
    if (!player) return;
    static constexpr std::string_view kTags[] = {"Enemy", "Safe Zone", "Power Up"};
    scene().FindWithTags(kTags, tagged_);  // one walk of every object instead of three
    TrackEnemies(tagged_[0], time().deltaTime);
    const float arena = levelStates ? levelStates->arenaRadius : 4.0f;
    const float speed = std::fabs(player->GetSpeed());
    ChooseGoal(player->transform().position(), tagged_[1], tagged_[2]);
    Vec2 steer = ChooseSteering(player->transform().position(), speed, arena);
    // Reversed speed or inverted steering: push the stick the other way (both cancel out).
    if (player->IsReverseMove() != player->inverseMovement) steer = -steer;
    if (steeringFilter) steer = steeringFilter(steer);
    bus().Publish(PlayerMoveEvent{steer});
}

}  // namespace lumen
