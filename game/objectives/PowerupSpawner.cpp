/*
 * Schedules pickups, places them in the arena and carries out their effects once taken. StartSpawn
 * sets up a repeating tick per powerup; a tick that passes its chance roll waits briefly in
 * SpawnAfter and then calls Spawn, which picks a place and shows the pickup. A taken pickup comes
 * back as TakePowerUpEvent, and ApplyPowerup creates an effect object, raises a count or starts a
 * timed effect. Timed effects share _powerupCountdowns, which holds at most one running timer per
 * type. Ended timers move to finished_ and are freed on a later Update.
 */
#include "game/objectives/PowerupSpawner.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/di/Container.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/services/Analytics.h"
#include "engine/timing/Rx.h"
#include "game/core/GameEvents.h"
#include "game/core/HapticHelper.h"
#include "game/core/LevelDataModel.h"
#include "game/core/LevelStates.h"
#include "game/core/PowerupModel.h"
#include "game/objectives/BasePowerup.h"
#include "game/objectives/PowerupBomb.h"
#include "game/objectives/PowerupClearBomb.h"
#include "game/objectives/PoweupShield.h"
#include "game/player/Player.h"

namespace lumen {

void PowerupSpawner::Inject(Container& container) {
    diContainer = &container;
    levelDataModel = container.ResolveShared<LevelDataModel>();
    levelStates = container.ResolveShared<LevelStates>();
    // Without a registered GameMode the member keeps the value it had.
    if (auto mode = container.ResolveShared<GameMode>()) gameMode = *mode;
    analytics_ = container.Resolve<Analytics>();
}

void PowerupSpawner::Awake() {
    disposables.BindTo(*this);
    Listen<MyGameEvent>([this](const MyGameEvent& e) {
        if (e.type == GameEventType::START_LEVEL_SPAWN)
            StartSpawn();
        else if (e.type == GameEventType::FINISH_LEVEL_SPAWN)
            StopSpawn();
    });
    Listen<LevelModelChangeEvent>([this](const LevelModelChangeEvent& e) { levelDataModel = e.newModel; });
    Listen<TakePowerUpEvent>([this](const TakePowerUpEvent& e) { ApplyPowerup(e); });
}

// Timers are freed here, outside their own callbacks; see OnFinish in StartTimedEffect.
void PowerupSpawner::Update() { finished_.clear(); }

void PowerupSpawner::OnDestroy() {
    disposables.Dispose();
    // No slow time, slowed enemies or inverted steering may outlive the level.
    std::vector<CountdownTimer*> running;
    // The pointers are gathered first because OnFinish erases its entry from the map, which would
    // upset a loop running over that map.
    for (auto& [type, timer] : _powerupCountdowns) running.push_back(timer.get());
    for (CountdownTimer* timer : running) timer->Stop();
    _powerupCountdowns.clear();
    finished_.clear();
}

void PowerupSpawner::StartSpawn() {
    // Checked before the filter below: an empty list gets no token or star schedule either, while
    // a list holding just Token entries still can.
    if (!levelDataModel || levelDataModel->powerups.empty()) return;
    auto& offered = levelDataModel->powerups;
    // Tokens and bounty stars have schedules of their own.
    std::erase_if(offered, [](const auto& entry) {
        return !entry.first || entry.first->code == PowerupType::Token || entry.first->code == PowerupType::Bounty;
    });
    if (gameMode == GameMode::CAMPAIGN && levelDataModel->questType == QuestType::CollectToken && tokenPowerup)
        CreatePowerupSpawnerTick(tokenPowerup, levelDataModel->tokenChance, false);
    if (starPowerup) CreatePowerupSpawnerTick(starPowerup, PowerupChance::Low, gameMode == GameMode::SURVIVAL);
    for (const auto& [model, chance] : std::vector(offered)) CreatePowerupSpawnerTick(model, chance, false);
}

// Turns a chance level into a roll threshold and a period in seconds. With SpawnInterval 12 and
// spawnRate 2, High gives 65 and 12 / 2 = 6 s, while VeryHigh gives 100 and 12 * 2/3 / 2 = 4 s.
// Bounty ignores spawnRate; for the other types it is a divisor and must be above 0.
PowerupTiming PowerupSpawner::GetPowerupTiming(const PowerupModel& powerup, PowerupChance chance, float spawnRate) {
    PowerupTiming t;
    const float s = powerup.SpawnInterval;
    const bool high = chance == PowerupChance::High || chance == PowerupChance::VeryHigh;
    switch (powerup.code) {
        case PowerupType::Bounty:
            t.chance = high ? 50 : 10;
            t.tickRate = s;
            return t;
        case PowerupType::Token:
            t.chance = chance == PowerupChance::VeryHigh ? 100 : chance == PowerupChance::High ? 70 : 50;
            t.tickRate = s / spawnRate;
            return t;
        default:
            break;
    }
    switch (chance) {
        case PowerupChance::Medium:
            t.chance = 40;
            break;
        case PowerupChance::High:
            t.chance = 65;
            break;
        case PowerupChance::VeryHigh:
            t.chance = 100;
            break;
        default:
            t.chance = 10;
            break;
    }
    t.tickRate = (chance == PowerupChance::VeryHigh ? s * 0.6666667f : s) / spawnRate;
    return t;
}

void PowerupSpawner::CreatePowerupSpawnerTick(const std::shared_ptr<PowerupModel>& powerup, PowerupChance chance,
                                              bool randomTickRate) {
    if (!powerup || !levelDataModel) return;
    const PowerupTiming timing = GetPowerupTiming(*powerup, chance, levelDataModel->powerupSpawnRate);
    Random& rng = engine().random();
    float period = timing.tickRate;
    // Drawn once per schedule, not per tick: a tickRate of 10 becomes one fixed period between 5
    // and 10 s.
    if (randomTickRate) period = rng.Range(0.5f * period, period);
    const float firstDelay = rng.Range(0.5f, levelDataModel->PowerupDelayInitial + 1);
    // StartWith gives a tick without waiting a full period, and Delay shifts the whole series: a
    // period of 10 with a first delay of 2 ticks at about 2, 12 and 22 s. The subscription holds
    // its own reference to the model.
    disposables.Add(
        Interval(engine(), period).StartWith(0).Delay(firstDelay).Subscribe([this, powerup, timing](const int64_t&) {
            Random& r = engine().random();
            const int n = r.RangeInt(0, 100);
            // A chance of 100 passes for every n drawn, so VeryHigh spawns on each tick. The short
            // random wait sets apart pickups whose ticks coincide.
            if (timing.chance >= static_cast<float>(n)) StartRoutine(SpawnAfter(r.Range(0.1f, 0.5f), powerup), "spawn");
        }));
}

// The model is taken by value so that the coroutine owns a reference across the wait. Spawn checks
// the game state again afterwards, so a roll won just before play stops places nothing.
Routine PowerupSpawner::SpawnAfter(float delay, std::shared_ptr<PowerupModel> model) {
    co_await Wait(delay);
    Spawn(model);
}

// Draws points in a square until one falls inside the unit circle, because keeping the corners
// would favour diagonal directions. The point is then reduced to a direction and given a random
// length: (0.3, 0.4) becomes (0.6, 0.8), and with length 3 the result is (1.8, 2.4). A point
// almost at the centre has no usable direction and yields the origin.
Vec2 PowerupSpawner::RandomPosition(float MinRadius, float MaxRadius) {
    Random& rng = engine().random();
    Vec2 p;
    do {
        p = {rng.Range(-1.0f, 1.0f), rng.Range(-1.0f, 1.0f)};
    } while (p.LengthSquared() > 1.0f);
    const float length = p.Length();
    p = length > 0.00001f ? p / length : Vec2{};
    return p * rng.Range(MinRadius, MaxRadius);
}

// Returns the tightest clearance left after the required distances. A place 0.4 too near the
// player but 1 clear of a pickup scores -0.4. A negative score means IsPositionValid would refuse
// the place, so both must use the same distances. With no neighbours the result stays at 1e9.
float PowerupSpawner::PlacementMargin(Vec2 position, const std::vector<Vec2>& playerPositions,
                                      const std::vector<Vec2>& otherPowerupPositions) {
    float margin = 1e9f;
    for (Vec2 p : playerPositions) margin = std::min(margin, Vec2::Distance(position, p) - MIN_PLAYER_DISTANCE);
    for (Vec2 p : otherPowerupPositions) margin = std::min(margin, Vec2::Distance(position, p) - MIN_POWERUP_DISTANCE);
    return margin;
}

// A place at exactly the minimum distance is accepted.
bool PowerupSpawner::IsPositionValid(Vec2 position, const std::vector<Vec2>& playerPositions,
                                     const std::vector<Vec2>& otherPowerupPositions) {
    for (Vec2 p : playerPositions)
        if (Vec2::Distance(position, p) < MIN_PLAYER_DISTANCE) return false;
    for (Vec2 p : otherPowerupPositions)
        if (Vec2::Distance(position, p) < MIN_POWERUP_DISTANCE) return false;
    return true;
}

void PowerupSpawner::Spawn(const std::shared_ptr<PowerupModel>& powerupModel) {
    // Sequence steps and delayed routines can call this at any moment, so a request outside
    // Playing is dropped without a message.
    if (!levelStates || levelStates->CurrentState() != GameState::Playing || !powerupModel) return;
    if (!powerupPrefab) {
        Log::Warning("PowerupSpawner: no pickup template");
        return;
    }
    GameObject& go = scene().Instantiate(powerupPrefab, nullptr, diContainer);
    float pickupRadius = 0;
    if (auto* c = go.GetComponent<CircleCollider2D>()) pickupRadius = c->radius;
    // Keeps the centre one pickup diameter inside the edge: arena radius 5 and pickup radius 0.4
    // give 4.2. The result should be at least 1, the lower bound passed to RandomPosition.
    const float maxRadius = levelStates->arenaRadius - 2 * pickupRadius;
    std::vector<Vec2> players, pickups;
    for (GameObject* p : scene().FindWithTag("Player")) players.push_back(p->transform().position());
    // The new object is left out, since it may already carry the tag and its present position says
    // nothing about where it will go.
    for (GameObject* p : scene().FindWithTag("Power Up"))
        if (p != &go) pickups.push_back(p->transform().position());
    // Up to PLACEMENT_TRIES candidates, the first valid one wins; when none is, the one that
    // leaves the most room to the player and the other pickups.
    Vec2 at{};
    // Lower than any real margin, so the first refused candidate is stored and the origin is not
    // used by default. Margins of -0.8, -0.3 and -0.5 would leave the second candidate chosen.
    float bestMargin = -1e9f;
    for (int i = 0; i < PLACEMENT_TRIES; ++i) {
        const Vec2 candidate = RandomPosition(1, maxRadius);
        if (IsPositionValid(candidate, players, pickups)) {
            at = candidate;
            break;
        }
        const float margin = PlacementMargin(candidate, players, pickups);
        if (margin > bestMargin) {
            bestMargin = margin;
            at = candidate;
        }
    }
    go.transform().SetPosition(at);
    // Tagged at once as well, so a second pickup placed in the same step keeps its distance.
    go.tag = "Power Up";
    if (auto* pickup = go.GetComponent<BasePowerup>())
        pickup->Showup(powerupModel);
    else
        Log::Warning("PowerupSpawner: the pickup template has no BasePowerup");
}

// Returns null, after logging, when the path is empty or the template cannot be found, so callers
// must check. The object is created in the scene and the pointer is only for setting it up.
GameObject* PowerupSpawner::CreateEffect(const PowerupModel& model, Vec2 at) {
    const Prefab* prefab = model.applyPrefab.empty() ? nullptr : engine().resources().GetPrefab(model.applyPrefab);
    if (!prefab) {
        Log::Error("PowerupSpawner: " + ToString(model.code) + " has no effect template '" + model.applyPrefab + "'");
        return nullptr;
    }
    GameObject& go = scene().Instantiate(*prefab, nullptr, diContainer);
    go.transform().SetPosition(at);
    go.transform().SetRotation(0);
    return &go;
}

void PowerupSpawner::ApplyPowerup(const TakePowerUpEvent& e) {
    if (!e.powerup) return;
    const PowerupModel& m = *e.powerup;
    const std::string name = ToString(m.code);
    if (analytics_) analytics_->Log("Powerup", "Powerup_Name", name);
    // The position is copied before any effect runs; an event without one places the effect at the
    // origin.
    const Vec2 at = e.position ? e.position->position() : Vec2{};
    switch (m.code) {
        case PowerupType::Bomb:
            if (GameObject* go = CreateEffect(m, at))
                if (auto* bomb = go->GetComponent<PowerupBomb>()) bomb->Explode();
            HapticHelper::PlayPreset(HapticPreset::MediumImpact);
            break;
        case PowerupType::Shield:
            if (GameObject* go = CreateEffect(m, at))
                if (auto* shield = go->GetComponent<PoweupShield>()) shield->Active();
            break;
        case PowerupType::Clear_Enemies:
            if (GameObject* go = CreateEffect(m, at))
                if (auto* bomb = go->GetComponent<PowerupClearBomb>()) bomb->Explode();
            // Published whether or not the effect object could be created, so clearing does not
            // depend on the template.
            bus().Publish(ClearEnemyOnArenaEvent{});
            HapticHelper::PlayPreset(HapticPreset::HeavyImpact);
            break;
        case PowerupType::Inverse_Movement:
        case PowerupType::Slow_Time:
        case PowerupType::Slow_Enemy:
            StartTimedEffect(e.powerup, e.position ? e.position->gameObject().InstanceId() : 0);
            break;
        case PowerupType::Token:
            // Counted before TAKE_TOKEN goes out, so its listeners can read the new total. The
            // event and the achievement follow even when the quest is another one.
            if (levelStates && levelDataModel && levelDataModel->questType == QuestType::CollectToken)
                levelStates->questValueTaken += 1;
            HapticHelper::PlayPreset(HapticPreset::LightImpact);
            bus().Publish(MyGameEvent(GameEventType::TAKE_TOKEN));
            MyAchievementEvent::Trigger(bus(), AchievementConstants::COMPLETE_TOKEN_COLLECTOR, 1);
            break;
        case PowerupType::Bounty:
            if (levelStates) levelStates->starTaken += 1;
            HapticHelper::PlayPreset(HapticPreset::LightImpact);
            MyAchievementEvent::Trigger(bus(), AchievementConstants::COMPLETE_BOUNTY_COLLECTOR, 1);
            break;
        default:
            break;
    }
}

// An entry in the map means the effect is running. A second pickup of that type then adds a third
// of its duration, 3 s for a 9 s effect, and publishes AddTime without a second start event or
// another SetTimedEffect call.
void PowerupSpawner::StartTimedEffect(const std::shared_ptr<PowerupModel>& model, int ownerId) {
    const PowerupType type = model->code;
    const float d = model->applyDuration;
    const std::string name = ToString(type);
    if (auto it = _powerupCountdowns.find(type); it != _powerupCountdowns.end()) {
        it->second->AddTime(d / 3);
        bus().Publish(CountdownEvent{ownerId, name, CountdownTypeEvent::AddTime, d / 3});
        return;
    }
    auto timer = std::make_unique<CountdownTimer>(engine(), d, name);
    timer->OnStart.push_back([this, model, ownerId, name, d, type] {
        bus().Publish(StartPowerupApplyEvent{model});
        bus().Publish(CountdownEvent{ownerId, name, CountdownTypeEvent::Start, d});
        SetTimedEffect(type, true);
    });
    timer->OnFinish.push_back([this, model, ownerId, name, type] {
        bus().Publish(EndPowerupApplyEvent{model});
        bus().Publish(CountdownEvent{ownerId, name, CountdownTypeEvent::Stop, 0});
        Log::Info("OnFinish powerup ====>");
        SetTimedEffect(type, false);
        if (auto it = _powerupCountdowns.find(type); it != _powerupCountdowns.end()) {
            // This callback belongs to the timer that is calling it, so erasing the entry alone
            // would destroy both mid-call. Moving the timer to finished_ keeps it alive, and
            // clearing the entry lets the next pickup start afresh.
            finished_.push_back(std::move(it->second));
            _powerupCountdowns.erase(it);
        }
    });
    CountdownTimer* started = timer.get();
    // Stored before Start, so OnFinish finds the entry however soon it comes. The raw pointer is
    // needed because the move empties `timer`.
    _powerupCountdowns[type] = std::move(timer);
    started->Start();
}

void PowerupSpawner::SetTimedEffect(PowerupType type, bool on) {
    switch (type) {
        case PowerupType::Inverse_Movement:
            for (GameObject* go : scene().FindWithTag("Player"))
                if (auto* player = go->GetComponent<Player>()) {
                    player->InverseMovement(on);
                    // Leaves the loop, not the switch: the first tagged object with a Player
                    // component is the one affected.
                    break;
                }
            break;
        case PowerupType::Slow_Time:
            // Switching off sends the fixed value 1, not a scale remembered from before the
            // effect.
            bus().Publish(TimeScaleEvent(on ? 0.2f : 1.0f, "powerup"));
            break;
        case PowerupType::Slow_Enemy:
            if (levelStates) levelStates->EnemyScaleSpeed = on ? 0.2f : 1.0f;
            break;
        default:
            break;
    }
}

}  // namespace lumen
