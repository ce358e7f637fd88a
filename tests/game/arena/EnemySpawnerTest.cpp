/*
 * Checks the spawner's timing, placement, colour and attribute overrides, frame by frame at 60 Hz.
 * SetUp wraps the straight enemy's template so that each clone notes its frame; MakeSpawner
 * configures a spawner that fires it, and Start sets frame zero and begins the schedule. A
 * schedule is a prepare time of 1.2 s with a shot at its end, then one tick per interval. Call
 * Load first, then MakeSpawner, then Start, because each uses what the one before it created.
 */
#include <cmath>
#include <vector>

#include "ArenaFixture.h"
#include "engine/feedback/FeedbackSequence.h"
#include "engine/render/SpriteRenderer.h"
#include "game/arena/EnemySpawner.h"
#include "game/arena/ZigzagFollowPlayer.h"

namespace lumen::test {
namespace {

class EnemySpawnerTest : public ArenaFixture {
protected:
    std::vector<uint64_t> shotFrames;  ///< frames (counted from StartSpawn) of each shot
    uint64_t startFrame = 0;
    EnemySpawner* spawner = nullptr;

    void SetUp() override {
        ArenaFixture::SetUp();
        // The straight enemy, recording the frame of each clone.
        const Prefab straight = *engine.resources().GetPrefab("Enemies/GO_Enemy_Straight");
        // Builds the real enemy first and then logs the frame, so the clones behave like the
        // original and keep its name. The template is captured by value because the lambda
        // outlives this function.
        engine.resources().AddPrefab("Test/Recorded", Prefab{straight.name, [this, straight](GameObject& root) {
                                                                 straight.build(root);
                                                                 shotFrames.push_back(engine.time().frameCount - startFrame);
                                                             }});
    }

    EnemySpawner& MakeSpawner(int numberOfEnemies, float interval, float angle = 0, float radius = 4.6f) {
        spawner = Make("Enemies/GO_Enemy_Spawner").GetComponent<EnemySpawner>();
        spawner->SetEnemyPrefab(*engine.resources().GetPrefab("Test/Recorded"));
        spawner->numberOfEnemies = numberOfEnemies;
        spawner->interval = interval;
        spawner->circleAngleOffset = angle;
        spawner->circleRadius = radius;
        // Has to follow the angle and radius assignments, since it positions the spawner from
        // them. The step after it runs the first frame before any test looks at the result.
        spawner->UpdateIndicatorOffset();
        engine.Step();  // first frame
        return *spawner;
    }

    void Start() {
        // Taken before StartSpawn, so the recorded frames count from the call itself.
        startFrame = engine.time().frameCount;
        spawner->StartSpawn();
    }
    uint64_t FramesSinceStart() const { return engine.time().frameCount - startFrame; }
};

TEST_F(EnemySpawnerTest, ShotsComeAtThePrepareTimeThenEveryIntervalWithoutDrift) {
    Load();
    MakeSpawner(3, 0.5f);
    ASSERT_FLOAT_EQ(spawner->onPrepareFeedback->TotalDuration(), 1.2f);
    // The prepare time plus one interval per enemy: 1.2 + 3 × 0.5 = 2.7. That includes an interval
    // after the last shot, so it is longer than the time to the finish event below.
    EXPECT_FLOAT_EQ(spawner->TotalDuration(), 2.7f);
    Start();
    EXPECT_EQ(spawner->state, SpawnerState::BEFORE_SPAWNING);
    std::vector<uint64_t> doneFrames;
    engine.bus().Subscribe<EnemySpawnerDestroyedEvent>(
        [&](const EnemySpawnerDestroyedEvent&) { doneFrames.push_back(FramesSinceStart()); });
    Seconds(4);
    // 1.2 s, 1.7 s and 2.2 s at 60 Hz.
    EXPECT_EQ(shotFrames, (std::vector<uint64_t>{72, 102, 132}));
    // The finish comes in the same frame as the third shot, not one interval later.
    EXPECT_EQ(doneFrames, (std::vector<uint64_t>{132}));
}

TEST_F(EnemySpawnerTest, FiniteSpawnerFinishesAndDisappears) {
    Load();
    MakeSpawner(1, 0.5f);
    Ref<GameObject> handle = spawner->gameObject().ref();
    Start();
    // Just past the only shot at 1.2 s, so the spawner is caught in FINISH before its destroy
    // sequence has removed it.
    Seconds(1.21f);
    EXPECT_EQ(shotFrames.size(), 1u);
    EXPECT_EQ(spawner->state, SpawnerState::FINISH);
    EXPECT_EQ(spawnerDone.size(), 1u);
    Seconds(1);
    EXPECT_FALSE(handle) << "the destroy sequence removes the spawner";
    EXPECT_EQ(shotFrames.size(), 1u);
}

TEST_F(EnemySpawnerTest, NoEnemiesMeansTickingWithoutShotOrFinish) {
    Load();
    MakeSpawner(0, 0.5f);
    int spawningPlays = 0;
    // The sequence is added here so that its onPlay can count ticks, which leave no other trace
    // when there is nothing to shoot.
    spawner->onSpawningFeedback = &spawner->gameObject().AddComponent<FeedbackSequence>();
    spawner->onSpawningFeedback->onPlay = [&] { spawningPlays++; };
    Start();
    Seconds(3.25f);  // ticks at 1.2, 1.7, 2.2, 2.7, 3.2
    EXPECT_TRUE(shotFrames.empty());
    EXPECT_EQ(spawningPlays, 5);
    EXPECT_EQ(spawner->state, SpawnerState::SPAWNING);
    EXPECT_TRUE(spawnerDone.empty());
}

TEST_F(EnemySpawnerTest, GameOverStopsFiniteSpawnersButNotEndlessOnes) {
    struct Case {
        int enemies;
        GameState end;
        size_t shotsAfterEnd;
    };
    // The endless spawner goes on from 1.75 s to 3.75 s and ticks at 2.2, 2.7, 3.2 and 3.7, hence
    // 4 more shots. Five enemies would still have three shots due in that time, so zero proves the
    // stop.
    const Case cases[] = {{5, GameState::Win, 0}, {5, GameState::Fail, 0}, {-1, GameState::Win, 4}};
    for (const Case& c : cases) {
        // Each case needs a state that has not ended yet. It is replaced before Load because the
        // scene binds whichever pointer `states` holds while it is being built.
        states = std::make_shared<LevelStates>();
        shotFrames.clear();
        spawnerDone.clear();
        Load();
        MakeSpawner(c.enemies, 0.5f);
        Start();
        Seconds(1.75f);  // two shots
        ASSERT_EQ(shotFrames.size(), 2u);
        states->ChangeGameState(c.end);
        Seconds(2.0f);
        EXPECT_EQ(shotFrames.size(), 2 + c.shotsAfterEnd) << c.enemies;
        EXPECT_TRUE(spawnerDone.empty());
    }
}

TEST_F(EnemySpawnerTest, FinishIsReportedOnlyWhilePlayingAndRetriedOnLaterTicks) {
    Load();
    MakeSpawner(2, 0.5f);
    Start();
    Seconds(1.25f);  // first shot
    states->ChangeGameState(GameState::Pausing);
    engine.time().timeScale = 1;  // a pause screen over running time: the finish must wait
    Seconds(0.5f);                // second shot and the finish, not reported
    EXPECT_EQ(shotFrames.size(), 2u);
    EXPECT_TRUE(spawnerDone.empty());
    states->ChangeGameState(GameState::Playing);
    spawner->onDestroyFeedback->Stop();  // keep the spawner for the retry
    spawner->onDestroyFeedback = nullptr;
    // Runs from 1.75 s to 2.25 s and so takes in the tick at 2.2 s. That tick reports the finish
    // that was held back and fires no third shot.
    Seconds(0.5f);
    EXPECT_EQ(spawnerDone.size(), 1u);
    EXPECT_EQ(shotFrames.size(), 2u);
}

TEST_F(EnemySpawnerTest, TimeScaleZeroFreezesTheSchedule) {
    Load();
    MakeSpawner(3, 0.5f);
    Start();
    Seconds(1.0f);
    engine.time().timeScale = 0;
    Seconds(5.0f);
    EXPECT_TRUE(shotFrames.empty());
    engine.time().timeScale = 1;
    // Only scaled time counts: 1.0 s before the freeze plus 0.25 s after it makes 1.25 s, just
    // past the first shot at 1.2 s. The five frozen seconds add nothing.
    Seconds(0.25f);
    EXPECT_EQ(shotFrames.size(), 1u);
}

TEST_F(EnemySpawnerTest, PlacementOnTheRimAndFiringThroughTheCentre) {
    Load();
    // An angle of 90 degrees on a radius of 4.6 puts the spawner at (0, 4.6). Enemies appear 0.7
    // further out, at 5.3, and fire straight down through the centre.
    MakeSpawner(1, 1, 90, 4.6f);
    const Vec2 p = spawner->transform().position();
    EXPECT_NEAR(p.x, 0, 1e-4);
    EXPECT_NEAR(p.y, 4.6f, 1e-4);
    const Vec2 sp = spawner->SpawnPosition()->transform().position();
    EXPECT_NEAR(sp.x, 0, 1e-4);
    EXPECT_NEAR(sp.y, 5.3f, 1e-4);
    EXPECT_NEAR(spawner->spMask->transform().rotation(), -90, 1e-4);
    EXPECT_NEAR(spawner->FireDirection().x, 0, 1e-4);
    EXPECT_NEAR(spawner->FireDirection().y, -1, 1e-4);
    ASSERT_TRUE(spawner->targetPoint);
    // The trailing space belongs to the name, and the comparison is exact.
    EXPECT_EQ(spawner->targetPoint->name, "GO_Enemy_Spawner's Target Point ");

    Start();
    Seconds(1.21f);
    auto enemies = scene->FindWithTag("Enemy");
    ASSERT_EQ(enemies.size(), 1u);
    EXPECT_EQ(enemies[0]->name, "GO_Enemy_Straight");
    Vec2 up = enemies[0]->transform().up();
    // The clone's up axis points along its flight, so it faces down like FireDirection.
    EXPECT_NEAR(up.y, -1, 1e-4);
}

TEST_F(EnemySpawnerTest, PrepareSlidesIntoPlaceFromARandomOffset) {
    Load();
    MakeSpawner(3, 1, 30);
    const float offset = spawner->defaultRandomPrepareAngleOffset;
    // The offset is random, but its size is at least 30 and below 100 degrees to either side. The
    // checks below are therefore written relative to it.
    EXPECT_GE(std::fabs(offset), 30);
    EXPECT_LT(std::fabs(offset), 100);
    Start();
    // StartSpawn jumps to the offset at once; the slide back to 30 begins with the next step.
    EXPECT_FLOAT_EQ(spawner->circleAngleOffset, 30 + offset);
    engine.Step();
    const Vec2 p = spawner->transform().position();
    // One step has already moved the spawner a little, so the tolerance grows with the offset: for
    // 50 degrees it is 50 × 0.08 + 0.5 = 4.5. The wrapping brings the expected angle into the
    // range from -180 to 180.
    EXPECT_NEAR(Vec2(p).Angle(), WrapDegrees(30 + offset + 180) - 180, std::fabs(offset) * 0.08f + 0.5f) << "the spawner moves along the rim";
    Seconds(1.2f);
    EXPECT_NEAR(spawner->circleAngleOffset, 30, 1e-3);
    EXPECT_NEAR(spawner->spMask->color.a, 1, 1e-4) << "the indicator has faded in";
}

TEST_F(EnemySpawnerTest, DarkLevelsMakeTheSpawnerBlackForGood) {
    level->theme = LevelTheme::DARK;
    Load();
    MakeSpawner(1, 1);
    EXPECT_EQ(spawner->color, Color::Black());
    // Black but fully transparent: the indicator is hidden until the prepare phase fades it in.
    EXPECT_EQ(spawner->spMask->color, Color::Black().WithAlpha(0));
    auto light = std::make_shared<LevelDataModel>();
    engine.bus().Publish(LevelModelChangeEvent{level, light});
    EXPECT_EQ(spawner->levelDataModel, light);
    // The new model is taken over, yet the colour set for the dark level stays. A model change
    // must not repaint a spawner.
    EXPECT_EQ(spawner->color, Color::Black());
}

TEST_F(EnemySpawnerTest, OverridesApplyOnlyWhenSwitchedOn) {
    Load();
    spawner = Make("Enemies/GO_Enemy_Spawner").GetComponent<EnemySpawner>();
    engine.Step();
    BaseEnemy& straight = *Make("Enemies/GO_Enemy_Straight").GetComponent<BaseEnemy>();
    const float templateSpeed = straight.speed;
    // Setting a number alone has no effect; overrideValue is the switch, and the first call has to
    // leave the template's speed as it was.
    spawner->overrideSpeed->fixValue = 9;  // numbers set, switch off
    spawner->OverrideAttributes(straight);
    EXPECT_EQ(straight.speed, templateSpeed);
    spawner->overrideSpeed->overrideValue = true;
    spawner->OverrideAttributes(straight);
    EXPECT_EQ(straight.speed, 9);

    GameObject& zig = Make("Enemies/GO_Enemy_Zigzag");
    spawner->overrideNumberOfMove->overrideValue = true;
    spawner->overrideNumberOfMove->fixValue = 2.9f;
    spawner->overrideDelayToTrigger->overrideValue = true;
    spawner->overrideDelayToTrigger->fixValue = 0.25f;
    spawner->OverrideAttributes(*zig.GetComponent<BaseEnemy>());
    // The override is a float and the move count a whole number, so 2.9 is cut to 2 and not
    // rounded to 3.
    EXPECT_EQ(zig.GetComponent<ZigzagFollowPlayer>()->numberOfMoves, 2);
    // The delay override ends up in stopAfterDuration, a field of the zigzag component, not of
    // BaseEnemy.
    EXPECT_EQ(zig.GetComponent<ZigzagFollowPlayer>()->stopAfterDuration, 0.25f);
}

}  // namespace
}  // namespace lumen::test
