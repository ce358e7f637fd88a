#include "game/play/AutoPilot.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/di/Container.h"
#include "engine/physics/CircleCollider2D.h"
#include "game/core/GameEvents.h"
#include "game/core/LevelStates.h"
#include "game/player/JoystickUI.h"
#include "game/player/Player.h"

namespace lumen {

void AutoPilot::Inject(Container& container) { levelStates = container.ResolveShared<LevelStates>(); }

float AutoPilot::Danger(Vec2 player, Vec2 direction, float speed, float arenaRadius) const {
    float danger = 0;
    constexpr int kSamples = 7;
    for (int i = 1; i <= kSamples; ++i) {
        const float t = lookAhead * static_cast<float>(i) / kSamples;
        Vec2 p = player + direction * (speed * t);
        const float fromCentre = p.Length();
        if (fromCentre > arenaRadius - rimMargin) {
            const float over = fromCentre - (arenaRadius - rimMargin);
            danger += 4.0f * over * over + 2.0f * over;
            p = p * ((arenaRadius - rimMargin) / std::max(fromCentre, 1e-4f));  // the player is held inside
        }
        const float weight = 1.0f - 0.6f * static_cast<float>(i - 1) / kSamples;  // near future matters most
        for (const Threat& th : threats) {
            const Vec2 e = th.position + th.velocity * t;
            const float gap = Vec2::Distance(p, e) - th.radius - 0.25f;
            if (gap < 2.5f) danger += weight * (gap <= 0 ? 60.0f + -gap * 40.0f : 1.0f / (gap * gap + 0.05f));
        }
    }
    danger += 0.02f * player.Length();  // a mild pull towards the open middle
    return danger;
}

Vec2 AutoPilot::ChooseSteering(Vec2 player, float speed, float arenaRadius) const {
    Vec2 best{};
    float bestDanger = Danger(player, {}, speed, arenaRadius);
    constexpr int kDirections = 24;
    for (float magnitude : {1.0f, 0.45f}) {
        for (int i = 0; i < kDirections; ++i) {
            const Vec2 dir = Vec2::FromAngle(360.0f * i / kDirections) * magnitude;
            const float d = Danger(player, dir, speed, arenaRadius);
            if (d < bestDanger - 1e-4f) {
                bestDanger = d;
                best = dir;
            }
        }
    }
    return best;
}

void AutoPilot::Update() {
    if (!joystickReleased_) {
        for (JoystickUI* joystick : scene().FindObjectsOfType<JoystickUI>(true)) joystick->publishMoveEvents = false;
        joystickReleased_ = true;
    }
    Player* player = scene().FindObjectOfType<Player>();
    if (!player) return;
    const float dt = time().deltaTime;
    threats.clear();
    std::unordered_map<int, Vec2> seen;
    for (GameObject* enemy : scene().FindWithTag("Enemy")) {
        const Vec2 pos = enemy->transform().position();
        Vec2 velocity{};
        if (auto it = lastPositions_.find(enemy->InstanceId()); it != lastPositions_.end() && dt > 0)
            velocity = (pos - it->second) / dt;
        seen[enemy->InstanceId()] = pos;
        float radius = 0.3f;
        if (auto* c = enemy->GetComponent<CircleCollider2D>()) radius = c->WorldRadius();
        threats.push_back({pos, velocity, radius});
    }
    lastPositions_ = std::move(seen);
    const float arena = levelStates ? levelStates->arenaRadius : 4.0f;
    const float speed = std::fabs(player->GetSpeed());
    Vec2 steer = ChooseSteering(player->transform().position(), speed, arena);
    if (player->IsReverseMove()) steer = -steer;  // inverse movement: push the stick the other way
    if (steeringFilter) steer = steeringFilter(steer);
    bus().Publish(PlayerMoveEvent{steer});
}

}  // namespace lumen
