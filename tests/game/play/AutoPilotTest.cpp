#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "game/play/AutoPilot.h"

namespace lumen {
namespace {

// The danger of one direction the plain way: every sample against every enemy, one at a time.
// The autopilot skips enemies that cannot count and weighs several directions at once; it must
// come to exactly these sums, and so choose exactly what this would.
float PlainDanger(const AutoPilot& a, Vec2 player, Vec2 direction, float speed, float arenaRadius) {
    float danger = 0;
    for (int i = 1; i <= 7; ++i) {
        const float t = a.lookAhead * static_cast<float>(i) / 7;
        Vec2 p = player + direction * (speed * t);
        const float fromCentre = p.Length();
        if (fromCentre > arenaRadius - a.rimMargin) {
            const float over = fromCentre - (arenaRadius - a.rimMargin);
            danger += 4.0f * over * over + 2.0f * over;
            p = p * ((arenaRadius - a.rimMargin) / std::max(fromCentre, 1e-4f));
        }
        const float weight = 1.0f - 0.6f * static_cast<float>(i - 1) / 7;
        for (const AutoPilot::Threat& th : a.threats) {
            const Vec2 e = th.position + th.velocity * t;
            const float gap = Vec2::Distance(p, e) - th.radius - 0.25f;
            if (gap < 2.5f) danger += weight * (gap <= 0 ? 60.0f + -gap * 40.0f : 1.0f / (gap * gap + 0.05f));
        }
    }
    return danger;
}

// Standing still, then the fan at full and at partial deflection.
std::vector<Vec2> PlainCandidates() {
    std::vector<Vec2> out{{}};
    for (float magnitude : {1.0f, 0.45f})
        for (int i = 0; i < 24; ++i) out.push_back(Vec2::FromAngle(360.0f * i / 24) * magnitude);
    return out;
}

Vec2 PlainSteering(const AutoPilot& a, Vec2 player, float speed, float arenaRadius) {
    const std::vector<Vec2> candidates = PlainCandidates();
    Vec2 best{};
    float bestDanger = 0;
    for (size_t k = 0; k < candidates.size(); ++k) {
        const float d = PlainDanger(a, player, candidates[k], speed, arenaRadius) + 0.02f * player.Length();
        if (k == 0 || d < bestDanger - 1e-4f) {
            bestDanger = d;
            best = candidates[k];
        }
    }
    return best;
}

TEST(AutoPilot, SteersExactlyAsAPlainSearchOverEveryEnemy) {
    struct Case {
        int enemies;
        float spread;  ///< enemies start within this distance of the centre
        Vec2 player;
        float speed;
    };
    const Case cases[] = {
        {0, 4, {0, 0}, 3.5f},       // nothing around: the pull to the middle decides
        {1, 1.5f, {0.5f, 0}, 3.5f}, // one enemy close by
        {40, 4, {0, 0}, 3.5f},
        {300, 8, {1, -1}, 3.5f},    // a crowd, many of them far beyond reach
        {60, 4, {3.7f, 0}, 3.5f},   // the player pressed against the rim
        {60, 4, {4.6f, 0.4f}, 3.5f},// the player already past the kept margin
        {60, 4, {-1, 2}, 0},        // a player that cannot move
    };
    std::mt19937 rng(5);
    // One pilot throughout, as in play: what it keeps from one search to the next, sized for
    // more or fewer enemies than now, must not leak into the sums.
    AutoPilot pilot;
    for (const Case& c : cases) {
        for (int round = 0; round < 20; ++round) {
            pilot.threats.clear();
            std::uniform_real_distribution<float> at(-c.spread, c.spread), v(-4, 4), r(0.15f, 1.3f);
            for (int i = 0; i < c.enemies; ++i) pilot.threats.push_back({{at(rng), at(rng)}, {v(rng), v(rng)}, r(rng)});
            // The sums themselves, to the bit: a choice alone rarely turns on the last bit.
            const auto dangers = pilot.Dangers(c.player, c.speed, 4);
            const std::vector<Vec2> candidates = PlainCandidates();
            ASSERT_EQ(candidates.size(), dangers.size());
            for (size_t k = 0; k < candidates.size(); ++k)
                ASSERT_EQ(dangers[k], PlainDanger(pilot, c.player, candidates[k], c.speed, 4))
                    << c.enemies << " enemies, round " << round << ", candidate " << k;
            const Vec2 fast = pilot.ChooseSteering(c.player, c.speed, 4);
            const Vec2 plain = PlainSteering(pilot, c.player, c.speed, 4);
            EXPECT_EQ(fast.x, plain.x) << c.enemies << " enemies, round " << round;
            EXPECT_EQ(fast.y, plain.y) << c.enemies << " enemies, round " << round;
        }
    }
}

}  // namespace
}  // namespace lumen
