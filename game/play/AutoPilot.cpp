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
using Lanes = std::array<float, kPadded>;

#if defined(LUMEN_AUTOPILOT_AVX2)
// AddThreat below, eight points at a time, for processors that have it (the build does not
// assume it). The same operations lane by lane, none fused, so the same sums; `farther` is
// the distance squared beyond which nothing counts, and a group of eight points all beyond it
// is passed over before any root or division.
__attribute__((target("avx2"))) void AddThreatEight(const float* x, const float* y, float* danger, Vec2 e,
                                                     float radius, float weight, float farther) {
    const __m256 ex = _mm256_set1_ps(e.x), ey = _mm256_set1_ps(e.y), r = _mm256_set1_ps(radius);
    const __m256 w = _mm256_set1_ps(weight), limit = _mm256_set1_ps(farther);
    const __m256 margin = _mm256_set1_ps(0.25f), reach = _mm256_set1_ps(2.5f), zero = _mm256_setzero_ps();
    const __m256 sign = _mm256_set1_ps(-0.0f), sixty = _mm256_set1_ps(60.0f), forty = _mm256_set1_ps(40.0f);
    const __m256 one = _mm256_set1_ps(1.0f), soft = _mm256_set1_ps(0.05f);
    for (int c = 0; c < kPadded; c += 8) {
        const __m256 dx = _mm256_sub_ps(_mm256_loadu_ps(x + c), ex), dy = _mm256_sub_ps(_mm256_loadu_ps(y + c), ey);
        const __m256 squared = _mm256_add_ps(_mm256_mul_ps(dx, dx), _mm256_mul_ps(dy, dy));
        if (_mm256_movemask_ps(_mm256_cmp_ps(squared, limit, _CMP_LT_OQ)) == 0) continue;
        const __m256 gap = _mm256_sub_ps(_mm256_sub_ps(_mm256_sqrt_ps(squared), r), margin);
        const __m256 touching = _mm256_add_ps(sixty, _mm256_mul_ps(_mm256_xor_ps(gap, sign), forty));
        const __m256 near = _mm256_div_ps(one, _mm256_add_ps(_mm256_mul_ps(gap, gap), soft));
        const __m256 inside = _mm256_cmp_ps(gap, zero, _CMP_LE_OQ);
        const __m256 cost = _mm256_mul_ps(w, _mm256_blendv_ps(near, touching, inside));
        const __m256 counts = _mm256_cmp_ps(gap, reach, _CMP_LT_OQ);
        _mm256_storeu_ps(danger + c, _mm256_add_ps(_mm256_loadu_ps(danger + c), _mm256_and_ps(counts, cost)));
    }
}

const bool kHasAvx2 = (__builtin_cpu_init(), __builtin_cpu_supports("avx2"));
#endif

/// Adds to each candidate point's danger the threat of an enemy at `e`: `weight` times a cost
/// that climbs as the gap to its edge closes, nothing from 2.5 on. Eight points at a time where
/// the processor has it; each point's sum takes the same steps in the same order either way
/// (a point out of reach adds zero), so the choice is the same to the bit.
void AddThreat(const Lanes& x, const Lanes& y, Lanes& danger, Vec2 e, float radius, float weight) {
#if defined(LUMEN_AUTOPILOT_AVX2)
    if (kHasAvx2) {
        // Beyond this distance squared nothing counts, with room to spare for rounding (and
        // for a radius so large that adding 2.75 to it would round away).
        const float limit = (radius + 2.75f) * 1.001f + 1e-3f;
        return AddThreatEight(x.data(), y.data(), danger.data(), e, radius, weight, limit * limit);
    }
#endif
    for (int c = 0; c < kCandidates; ++c) {
        const float gap = Vec2::Distance({x[c], y[c]}, e) - radius - 0.25f;
        if (gap < 2.5f) danger[c] += weight * (gap <= 0 ? 60.0f + -gap * 40.0f : 1.0f / (gap * gap + 0.05f));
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
    Lanes danger{}, atX{}, atY{};  // the padding points are never read back
    const float inner = arenaRadius - rimMargin;
    for (int i = 1; i <= kSamples; ++i) {
        const float t = lookAhead * static_cast<float>(i) / kSamples;
        float reach = 0;  // how far this sample's points lie from the player
        for (int c = 0; c < kCandidates; ++c) {
            Vec2 p = player + directions[c] * (speed * t);
            const float fromCentre = p.Length();
            if (fromCentre > inner) {
                const float over = fromCentre - inner;
                danger[c] += 4.0f * over * over + 2.0f * over;
                p = p * (inner / std::max(fromCentre, 1e-4f));  // the player is held inside
            }
            atX[c] = p.x;
            atY[c] = p.y;
            reach = std::max(reach, Vec2::Distance(p, player));
        }
        const float weight = 1.0f - 0.6f * static_cast<float>(i - 1) / kSamples;  // near future matters most
        for (const Threat& th : threats) {
            const Vec2 e = th.position + th.velocity * t;
            // Nothing closer than 2.5 beyond the enemy's edge counts; the margin absorbs rounding.
            if (Vec2::Distance(e, player) - reach - th.radius - 0.25f >= 2.5f + 1e-3f) continue;
            AddThreat(atX, atY, danger, e, th.radius, weight);
        }
    }
    std::array<float, kCandidates> out;
    std::copy_n(danger.begin(), kCandidates, out.begin());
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
        const auto last = std::lower_bound(lastPositions_.begin(), lastPositions_.end(), id,
                                           [](const Tracked& e, int key) { return e.id < key; });
        if (last != lastPositions_.end() && last->id == id) {
            if (dt > 0) velocity = (pos - last->position) / dt;
            body = std::move(last->body);
        }
        // An object's first live circle stays its first until destroyed: later ones are added
        // after it. Only then is it searched for again.
        CircleCollider2D* circle = body.Get();
        if (!circle || circle->IsDestroyed()) {
            circle = enemy->GetComponent<CircleCollider2D>();
            body = circle ? circle->SelfRef<CircleCollider2D>() : Ref<CircleCollider2D>();
        }
        sorted = sorted && (seen_.empty() || seen_.back().id < id);
        seen_.push_back({id, pos, std::move(body)});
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
