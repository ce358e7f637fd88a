/*
 * Announces a spot on the rim, fires enemies from it on a repeating tick and closes down after the
 * last shot. StartSpawn runs the first-frame set-up, plays the prepare sequence and schedules
 * StartToSpawnEnemies, which advances the state, fires and counts remainingEnemies down. While the
 * state is BEFORE_SPAWNING, Update moves the indicator and spawn point along with
 * circleAngleOffset. The set-up must come before the prepare sequence plays, because it writes the
 * slide's start offset and the indicator's gradient into that sequence's steps.
 */
#include "game/arena/EnemySpawner.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/di/Container.h"
#include "engine/feedback/FeedbackSequence.h"
#include "engine/render/SpriteRenderer.h"
#include "game/arena/BaseEnemy.h"
#include "game/arena/ExplodeEnemy.h"
#include "game/arena/FollowPlayer.h"
#include "engine/feedback/FloatPropertyStep.h"
#include "game/arena/ArenaPulseStep.h"
#include "game/arena/IndicatorColorStep.h"
#include "game/arena/SplitSeftEnemy.h"
#include "game/arena/ZigzagFollowPlayer.h"
#include "game/core/GameEvents.h"
#include "game/core/LevelDataModel.h"
#include "game/core/LevelStates.h"

namespace lumen {
namespace {

// Returns the first step of the wanted type or nullptr, so a sequence without one is simply left
// untuned; later steps of the same type keep their own settings.
template <class T>
T* FirstStep(const FeedbackSequence& seq) {
    for (size_t i = 0; i < seq.StepCount(); ++i)
        if (auto* s = dynamic_cast<T*>(seq.StepAt(i))) return s;
    return nullptr;
}

}  // namespace

void EnemySpawner::Inject(Container& container) {
    levelDataModel = container.ResolveShared<LevelDataModel>();
    levelStates = container.Resolve<LevelStates>();
    diContainer = &container;
}

void EnemySpawner::Awake() {
    if (Transform* t = transform().Find("GO_Spawn_Position")) spawnPosition_ = &t->gameObject();
    if (Transform* t = transform().Find("PS_Dissolve")) dissolveParticles_ = &t->gameObject();
    Listen<LevelModelChangeEvent>([this](const LevelModelChangeEvent& e) {
        levelDataModel = e.newModel;
        ApplyLevelTheme();
    });
}

void EnemySpawner::Start() { FirstFrame(); }

// StartSpawn may come before the first frame (a wave started in the step its spawners were
// made); the set-up must be done before the first shot either way.
void EnemySpawner::FirstFrame() {
    if (firstFrameDone_) return;
    // Set before the work so that whichever of Start and StartSpawn comes second returns at once;
    // a repeat would draw a new angle and add a second target point.
    firstFrameDone_ = true;
    ApplyLevelTheme();
    if (onFireFeedback)
        for (size_t i = 0; i < onFireFeedback->StepCount(); ++i)
            if (auto* pulse = dynamic_cast<ArenaPulseStep*>(onFireFeedback->StepAt(i))) pulse->duration = interval;

    Random& rng = engine().random();
    const int sign = rng.RangeInt(-1, 1) == -1 ? -1 : 1;
    const int magnitude = rng.RangeInt(minStartAngle, maxStartAngle);
    defaultRandomPrepareAngleOffset = static_cast<float>(sign) * static_cast<float>(magnitude);
    SetPrepareAngleOffset(defaultRandomPrepareAngleOffset);

    GameObject& point = scene().CreateObject(gameObject().name + "'s Target Point ", &gameObject());
    point.transform().SetPosition(transform().position());
    const float indicatorRotation = spMask ? spMask->transform().rotation() : circleAngleOffset - 180.0f;
    // Up lies 90 degrees ahead of a transform's rotation, hence the subtraction. On an unrotated
    // spawner without a mask, circleAngleOffset 90 (top of the rim) gives indicatorRotation -90
    // and local rotation -180, so up points straight down through the centre. The angle is fixed
    // here, before the prepare slide turns the indicator, so the slide does not change the aim.
    point.transform().localRotation = indicatorRotation - 90.0f;
    targetPoint = point.ref();
}

void EnemySpawner::ApplyLevelTheme() {
    const bool dark = levelDataModel && levelDataModel->isDarkMode();
    if (dark) color = Color::Black();
    if (spMask)
        if (Transform* glow = spMask->transform().Find("SP_RimGlow")) {
            glow->gameObject().SetActive(dark);
            rimGlow_ = dark ? glow->gameObject().GetComponent<SpriteRenderer>() : nullptr;
        }
    // Transparent until the prepare sequence's colour step fades it in from alpha 0 to 1.
    if (spMask) spMask->color = color.WithAlpha(0);
    if (onPrepareFeedback)
        if (auto* fade = FirstStep<IndicatorColorStep>(*onPrepareFeedback)) fade->SetGradient(color, 0, 1);
}

void EnemySpawner::SetPrepareAngleOffset(float angle) {
    if (onPrepareFeedback)
        if (auto* slide = FirstStep<FloatPropertyStep>(*onPrepareFeedback)) slide->remapZero = angle;
}

float EnemySpawner::TotalDuration() const {
    if (!onPrepareFeedback) return 0;
    // Three enemies at interval 1 after a 1.5 second prepare sequence give 4.5: the shots fall at
    // 1.5, 2.5 and 3.5, and one further interval is counted after the last.
    return interval * static_cast<float>(numberOfEnemies) + onPrepareFeedback->TotalDuration();
}

void EnemySpawner::UpdateIndicatorOffset() {
    const float theta = circleAngleOffset;
    const Vec2 onRim = Vec2::FromAngle(theta) * circleRadius;
    transform().SetPosition(onRim);
    if (spMask) spMask->transform().SetRotation(theta - 180.0f);
    // The dissolve burst is aligned with the indicator.
    if (dissolveParticles_) dissolveParticles_->transform().SetRotation(theta - 180.0f);
    if (spawnPosition_) {
        // Read after the spawner has moved, so it measures the new rim position: radius 5 puts the
        // spawn point at 5.7. The spawner also has to move first because the spawn point is its
        // child and would be carried along.
        const float d = transform().position().Length() + SpawnPointOutset;
        spawnPosition_->transform().SetPosition(Vec2::FromAngle(theta) * d);
    }
}

void EnemySpawner::Update() {
    // The prepare sequence slides the spawner along the rim by animating circleAngleOffset.
    if (state == SpawnerState::BEFORE_SPAWNING) UpdateIndicatorOffset();
    if (rimGlow_ && spMask) rimGlow_->color.a = RIM_GLOW_ALPHA * spMask->color.a;
}

void EnemySpawner::StartSpawn() {
    if (IsDestroyed() || gameObject().IsDestroyed()) return;
    FirstFrame();
    state = SpawnerState::BEFORE_SPAWNING;
    remainingEnemies = numberOfEnemies;
    float delay = DefaultPrepareDelay;
    if (onPrepareFeedback) {
        onPrepareFeedback->Play();
        delay = onPrepareFeedback->TotalDuration();
    }
    // The first tick waits for the prepare sequence to end, or one second without one; the name is
    // the key NotifySpawnerDestroy cancels by.
    InvokeRepeating("StartToSpawnEnemies", [this] { StartToSpawnEnemies(); }, delay, interval);
}

void EnemySpawner::StartToSpawnEnemies() {
    state = SpawnerState::SPAWNING;
    if (onSpawningFeedback) onSpawningFeedback->Play();
    if (numberOfEnemies == -1) {
        // Endless spawners never finish and keep firing whatever the game state.
        SpawnAndFireEnemy();
        return;
    }
    if (numberOfEnemies <= 0) return;
    if (remainingEnemies >= 1) {
        // A finished game skips the shot without using up an enemy, and the state stays SPAWNING.
        if (levelStates && levelStates->IsGameFinished()) return;
        SpawnAndFireEnemy();
        remainingEnemies -= 1;
        // With three enemies the first two ticks leave here; the third brings the count to 0 and
        // finishes the spawner in the same tick as its last shot.
        if (remainingEnemies >= 1) return;
    }
    state = SpawnerState::FINISH;
    if (onDestroyFeedback) onDestroyFeedback->Play();
    NotifySpawnerDestroy();
}

void EnemySpawner::NotifySpawnerDestroy() {
    // Without LevelStates the game counts as playing. Outside play this returns before the cancel,
    // so the schedule keeps ticking and a later tick arrives here again.
    const bool playing = !levelStates || levelStates->IsGamePlaying();
    if (!playing || IsDestroyed() || gameObject().IsDestroyed()) return;
    bus().Publish(EnemySpawnerDestroyedEvent{});
    CancelInvoke("StartToSpawnEnemies");
}

Vec2 EnemySpawner::FireDirection() const {
    if (GameObject* p = targetPoint.Get()) return p->transform().up();
    return Vec2::FromAngle(circleAngleOffset - 180.0f);
}

void EnemySpawner::SpawnAndFireEnemy() {
    if (!enemyPreb) {
        Log::Warning("EnemySpawner: no enemy template on '" + gameObject().name + "'");
        return;
    }
    GameObject& go = scene().Instantiate(enemyPreb, nullptr, diContainer);
    const Transform& from = spawnPosition_ ? spawnPosition_->transform() : transform();
    go.transform().SetPosition(from.position());
    go.transform().SetRotation(from.rotation());
    go.name = enemyPreb.name;
    go.tag = "Enemy";
    BaseEnemy* enemy = go.GetComponent<BaseEnemy>();
    if (!enemy) {
        Log::Warning("EnemySpawner: template '" + enemyPreb.name + "' has no BaseEnemy");
        return;
    }
    if (levelDataModel) enemy->levelDataModel = levelDataModel;  // the current level's, after a change too
    OverrideAttributes(*enemy);
    // Launched after the overrides, so the enemy's speed and timers are already set when
    // StartMoving runs.
    enemy->StartMoving(FireDirection());
    if (onFireFeedback) onFireFeedback->Play();
}

void EnemySpawner::OverrideAttributes(BaseEnemy& enemy) {
    Random& rng = engine().random();
    // Each target field reads the value anew, so a RANDOM value differs per enemy and field.
    auto apply = [&rng](const std::shared_ptr<CustomValue>& v, auto&& set) {
        // A missing or switched-off override leaves the template's value untouched.
        if (v && v->overrideValue) set(v->Value(rng));
    };
    apply(overrideSpeed, [&](float x) { enemy.speed = x; });
    if (auto* follow = enemy.GetComponent<FollowPlayer>()) {
        apply(overrideFollowDuration, [&](float x) { follow->followDuration = x; });
        apply(overrideRotationSpeed, [&](float x) { follow->rotationSpeed = x; });
    }
    if (auto* split = enemy.GetComponent<SplitSeftEnemy>()) {
        apply(overrideDelayToTrigger, [&](float x) { split->splitAfterDuration = x; });
        apply(overrideRotation, [&](float x) { split->rotationAdd = x; });
        apply(overrideChildSpeed, [&](float x) { split->segmentSpeed = x; });
    }
    if (auto* explode = enemy.GetComponent<ExplodeEnemy>())
        apply(overrideDelayToTrigger, [&](float x) { explode->explodeAfterDuration = x; });
    if (auto* zigzag = enemy.GetComponent<ZigzagFollowPlayer>()) {
        apply(overrideDelayToTrigger, [&](float x) { zigzag->stopAfterDuration = x; });
        apply(overrideNumberOfMove, [&](float x) { zigzag->numberOfMoves = static_cast<int>(std::trunc(x)); });
    }
}

}  // namespace lumen
