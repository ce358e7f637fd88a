/*
 * Checks how the wave models of a level become wave and spawner objects, and when these start,
 * finish and get replaced. A test fills `level` through AddWave, and LoadTimeline then creates the
 * component that builds the objects from it. The spawners wait until StartLevelSpawn publishes its
 * event, so timed checks are measured from `t0`, taken just before that call. The end events are
 * read from the inherited `waveDone` and `spawnerDone` lists, with a tolerance of about one frame.
 */
#include <algorithm>
#include <optional>
#include <vector>

#include "ArenaFixture.h"
#include "engine/core/Log.h"
#include "engine/feedback/FeedbackSequence.h"
#include "engine/feedback/PauseStep.h"
#include "game/arena/EnemySpawner.h"
#include "game/arena/LevelWavesSpanwer.h"
#include "game/arena/WaveSpawner.h"
#include "game/core/GameConstants.h"

namespace lumen::test {
namespace {

class WaveTimelineTest : public ArenaFixture {
protected:
    LevelWavesSpanwer* timeline = nullptr;
    std::vector<std::pair<std::string, double>> spawnerStarts;  ///< spawner name, start time

    /// A wave of `spawners` (spawnAt, angle) firing straight enemies.
    std::shared_ptr<WaveModel> AddWave(float spawnAt, std::vector<SpawnerModel> spawners, int enemies = 3,
                                       float interval = 1) {
        auto w = std::make_shared<WaveModel>();
        w->spawnAt = spawnAt;
        w->enemyPrefab = "Enemies/GO_Enemy_Straight";
        w->numberOfEnemies = enemies;
        w->interval = interval;
        *w->spawners = std::move(spawners);
        // The list is optional and a fresh level has none, so the first wave creates it.
        if (!level->waveTimings) level->waveTimings.emplace();
        level->waveTimings->push_back(w);
        // The level holds the same model, so a test can still change it through this pointer
        // before LoadTimeline.
        return w;
    }

    /// Replaces the spawner template's prepare sequence with a plain `seconds` hold.
    void UsePrepareOf(float seconds) {
        // The prefab is copied because the next call registers another one under the same name.
        // The lambda also keeps its own copy, as it runs long after this function has returned.
        const Prefab real = *engine.resources().GetPrefab("Enemies/GO_Enemy_Spawner");
        engine.resources().AddPrefab("Enemies/GO_Enemy_Spawner", Prefab{real.name, [real, seconds](GameObject& root) {
                                                                            // The original build has to run first: it creates
                                                                            // the spawner whose prepare steps are then
                                                                            // exchanged, and the rest of the template stays as
                                                                            // it was.
                                                                            real.build(root);
                                                                            auto* s = root.GetComponent<EnemySpawner>();
                                                                            s->onPrepareFeedback->ClearSteps();
                                                                            s->onPrepareFeedback->AddStep<PauseStep>(seconds);
                                                                        }});
    }

    void LoadTimeline() {
        Load([this](Scene& s) { timeline = &s.CreateObject("GO_Level_Waves").AddComponent<LevelWavesSpanwer>(); });
        Seconds(0.5f);  // first frame and the spawners' creation ticks
    }

    void StartLevelSpawn() { engine.bus().Publish(MyGameEvent(GameEventType::START_LEVEL_SPAWN)); }

    // The search is repeated on each call, because a level change replaces the spawners and would
    // leave a stored list out of date.
    std::vector<EnemySpawner*> Spawners() { return scene->FindObjectsOfType<EnemySpawner>(); }
};

TEST_F(WaveTimelineTest, WaveEndsAfterItsLongestSpawnerPlusHalfASecond) {
    // A fixed prepare time makes the expected times below independent of the template's own
    // sequence.
    UsePrepareOf(1.5f);
    AddWave(5, {{0, 0}, {2, 90}});
    LoadTimeline();
    WaveSpawner* wave = timeline->WaveAt(0);
    ASSERT_NE(wave, nullptr);
    EXPECT_EQ(wave->gameObject().name, "Wave001");
    EXPECT_FLOAT_EQ(wave->spawnerMaxTime, 4.5f);
    ASSERT_EQ(Spawners().size(), 2u);
    EXPECT_EQ(Spawners()[0]->gameObject().name, "Spawner001");
    EXPECT_EQ(Spawners()[1]->gameObject().name, "Spawner002");

    const double t0 = Now();
    StartLevelSpawn();
    Seconds(12);
    ASSERT_EQ(waveDone.size(), 1u);
    // The wave starts at 5 s, its longest time is 4.5 s and the closing half second follows: 5 +
    // 4.5 + 0.5 = 10.
    EXPECT_NEAR(waveDone[0] - t0, 10.0, 1.0 / 60 + 1e-6);
    // The second spawner (start 7 s, prepare 1.5 s) fires at 8.5, 9.5 and 10.5 s: after the end event.
    ASSERT_EQ(spawnerDone.size(), 2u);
    // A spawner is done with its third enemy, which comes two intervals after the first: 5 + 1.5 +
    // 2 = 8.5 s.
    EXPECT_NEAR(spawnerDone[0] - t0, 5 + 1.5 + 2, 1.0 / 60 + 1e-6);
    EXPECT_NEAR(spawnerDone[1] - t0, 7 + 1.5 + 2, 1.0 / 60 + 1e-6);
    // The end of a wave therefore does not mean that all of its enemies have been spawned.
    EXPECT_LT(waveDone[0], spawnerDone[1]);
}

TEST_F(WaveTimelineTest, EmptyWaveStillEndsHalfASecondAfterItStarts) {
    AddWave(1, {});
    LoadTimeline();
    EXPECT_TRUE(Spawners().empty());
    const double t0 = Now();
    StartLevelSpawn();
    Seconds(2);
    ASSERT_EQ(waveDone.size(), 1u);
    // Without spawners the longest time counts as 0, which leaves 1 + 0 + 0.5 = 1.5 s.
    EXPECT_NEAR(waveDone[0] - t0, 1.5, 1.0 / 60 + 1e-6);
}

TEST_F(WaveTimelineTest, WavesStartAtTheirOwnTimesAndSpawnersAfterTheirDelays) {
    AddWave(0, {{0, 0}});
    AddWave(10, {{1.5f, 180}});
    LoadTimeline();
    ASSERT_NE(timeline->WaveAt(1), nullptr);
    EXPECT_EQ(timeline->WaveAt(1)->gameObject().name, "Wave002");
    EXPECT_EQ(timeline->WaveAt(1)->transform().parent(), &timeline->transform());
    EnemySpawner* late = timeline->WaveAt(1)->gameObject().GetComponentInChildren<EnemySpawner>();
    ASSERT_NE(late, nullptr);

    StartLevelSpawn();
    // The second wave starts at 10 s and its spawner waits 1.5 s more, so the state must change at
    // 11.5 s. The checks at 11.4 and 11.6 s lie on either side of that.
    Seconds(11.4f);
    EXPECT_EQ(late->state, SpawnerState::INIT);
    Seconds(0.2f);
    EXPECT_EQ(late->state, SpawnerState::BEFORE_SPAWNING);
    Seconds(15);
    EXPECT_EQ(waveDone.size(), 2u);
    EXPECT_EQ(spawnerDone.size(), 2u);
}

TEST_F(WaveTimelineTest, AuthoredAnglesAreUsedForEveryTypeButRandomOnStart) {
    for (WaveAngleType type : {WaveAngleType::Sequential, WaveAngleType::Random_Now, WaveAngleType::Manual}) {
        // A new level for each type keeps the waves of the earlier rounds out of the list.
        level = std::make_shared<LevelDataModel>();
        AddWave(0, {{0, 0}, {0, 45}, {0, 200}})->randomAngle = type;
        LoadTimeline();
        std::vector<float> angles;
        for (EnemySpawner* s : Spawners()) angles.push_back(s->circleAngleOffset);
        EXPECT_EQ(angles, (std::vector<float>{0, 45, 200})) << ToString(type);
        // Spawners stand on a circle of radius 4.6 around the origin, so at 45° both coordinates
        // are about 3.25.
        const Vec2 p = Spawners()[1]->transform().position();
        EXPECT_NEAR(p.x, 4.6f * std::cos(45 * Deg2Rad), 1e-4);
        EXPECT_NEAR(p.y, 4.6f * std::sin(45 * Deg2Rad), 1e-4);
    }
}

TEST(RandomOnStartAngle, ShiftsDrawsTooCloseToThePreviousDraw) {
    struct Case {
        std::optional<float> last;
        float draw;
        float placed;
        float nextLast;
    };
    // Each row gives the previous draw, the new draw, the angle returned and the value remembered.
    // After 100, a draw of 110 is too close and moves by 20 to 130, while 121 is far enough away
    // and stays. The unshifted draw is what is remembered, so 110 and not 130. A draw of 370 is
    // first wrapped to 10. Closeness compares sizes without sign, so -10 after 10 counts as close
    // and moves to 10.
    const Case cases[] = {
        {100, 110, 130, 110}, {100, 85, 105, 85}, {100, 121, 121, 121}, {std::nullopt, 100, 100, 100},
        {std::nullopt, 370, 10, 10}, {10, -10, 10, -10},  // |−10| and |10| are equal in size
    };
    for (const Case& c : cases) {
        // The function updates this argument in place, so it works on a copy and the table stays
        // constant.
        std::optional<float> last = c.last;
        EXPECT_FLOAT_EQ(WaveSpawner::RandomOnStartAngle(c.draw, last), c.placed) << c.draw;
        EXPECT_FLOAT_EQ(*last, c.nextLast);
    }
}

TEST_F(WaveTimelineTest, RandomOnStartPlacementIsInRangeAndRepeatsWithTheSeed) {
    auto angles = [this](uint64_t seed) {
        // The seed has to be set before loading, because the angles are drawn while the timeline
        // is built.
        engine.random().Seed(seed);
        level = std::make_shared<LevelDataModel>();
        auto w = AddWave(0, std::vector<SpawnerModel>(8));
        w->randomAngle = WaveAngleType::Random_On_Start;
        w->angleRandomRangeFrom = 60;
        w->angleRandomRangeTo = 240;
        LoadTimeline();
        std::vector<float> out;
        for (EnemySpawner* s : Spawners()) out.push_back(s->circleAngleOffset);
        return out;
    };
    const auto first = angles(11);
    ASSERT_EQ(first.size(), 8u);
    for (float a : first) {
        EXPECT_GE(a, 60);
        // The shift is added after the draw, so an angle near 240 can end up past the range. It
        // only ever adds, which is why the lower limit stays exact.
        EXPECT_LE(a, 240 + GameConstants::RANDOM_ANGLE_MIN_DISTANCE);
    }
    // The same seed must give the same eight angles again, and another seed must give different
    // ones.
    EXPECT_EQ(angles(11), first);
    EXPECT_NE(angles(12), first);
}

TEST_F(WaveTimelineTest, OverridesAreSharedByTheWholeWave) {
    auto w = AddWave(0, {{0, 0}, {0, 90}});
    w->overrideSpeed->overrideValue = true;
    w->overrideSpeed->type = ValueType::RANDOM_FIX;
    w->overrideSpeed->minValue = 1;
    w->overrideSpeed->maxValue = 3;
    LoadTimeline();
    StartLevelSpawn();
    Seconds(3.5f);
    auto enemies = scene->FindObjectsOfType<BaseEnemy>();
    // Two spawners with three enemies each.
    ASSERT_EQ(enemies.size(), 6u);
    // The values are compared exactly, since one speed drawn between 1 and 3 serves both spawners.
    // A draw for each enemy or spawner would differ.
    for (BaseEnemy* e : enemies) EXPECT_EQ(e->speed, enemies[0]->speed);
    EXPECT_GE(enemies[0]->speed, 1);
    EXPECT_LE(enemies[0]->speed, 3);
}

TEST_F(WaveTimelineTest, MissingContentIsLoggedAndSkipped) {
    {
        // The capture lives in its own block, so the messages of this half cannot satisfy the
        // check in the next one.
        LogCapture log;
        LoadTimeline();
        EXPECT_TRUE(log.Contains(LogLevel::Error, "No wave found"));
    }
    {
        LogCapture log;
        level = std::make_shared<LevelDataModel>();
        AddWave(0, {{0, 0}});
        engine.resources().AddPrefab("Enemies/GO_Enemy_Spawner", Prefab{});
        // Clearing the resources removes the spawner template, and the wave finds nothing to
        // instantiate when the timeline loads.
        engine.resources().Clear();
        LoadTimeline();
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Spawner Prefab not found"));
        StartLevelSpawn();
        Seconds(2);
        EXPECT_TRUE(waveDone.empty()) << "a wave without spawner template has no closing step";
    }
}

TEST_F(WaveTimelineTest, LevelChangeRebuildsTheTimelineForTheNewModel) {
    AddWave(0, {{0, 0}, {0, 120}}, -1, 0.5f);
    LoadTimeline();
    StartLevelSpawn();
    Seconds(2);
    const size_t inFlight = scene->FindObjectsOfType<BaseEnemy>().size();
    ASSERT_GT(inFlight, 0u);

    // The next level is put together by hand because AddWave would add the wave to the current
    // `level`.
    auto next = std::make_shared<LevelDataModel>();
    auto w = std::make_shared<WaveModel>();
    w->enemyPrefab = "Enemies/GO_Enemy_Straight";
    *w->spawners = {{0, 45}};
    next->waveTimings.emplace({w});
    engine.bus().Publish(LevelModelChangeEvent{level, next});
    // One step is enough to remove the old objects, while the new ones are not there yet. They are
    // looked for after the wait below.
    engine.Step();
    EXPECT_TRUE(Spawners().empty()) << "the old waves and spawners are gone";
    EXPECT_EQ(timeline->levelDataModel, next);
    EXPECT_GE(scene->FindObjectsOfType<BaseEnemy>().size(), inFlight) << "enemies in flight stay";

    Seconds(0.5f);
    ASSERT_EQ(Spawners().size(), 1u);
    EXPECT_FLOAT_EQ(Spawners()[0]->circleAngleOffset, 45);
    EXPECT_EQ(Spawners()[0]->levelDataModel, next);
    // The earlier start event belonged to the old level and must not carry over to the new
    // spawners.
    EXPECT_EQ(Spawners()[0]->state, SpawnerState::INIT) << "waits for the next START_LEVEL_SPAWN";
    StartLevelSpawn();
    Seconds(0.1f);
    EXPECT_EQ(Spawners()[0]->state, SpawnerState::BEFORE_SPAWNING);
}

}  // namespace
}  // namespace lumen::test
