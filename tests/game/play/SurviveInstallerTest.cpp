/*
 * Runs SurviveInstaller on a scene and inspects both the chain of levels it builds and what it
 * binds into the scene's container. The chain must hold the easy, then the medium, then the hard
 * levels, each pool complete but in any order within itself. The container must hand out that same
 * chain, the survival mode, the first level as the current one, and one shared LevelStates. Pools
 * without a usable level must make the installation fail and leave level and mode unbound.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "game/core/GameEnums.h"
#include "game/core/LevelStates.h"
#include "game/core/SurvivalLevels.h"
#include "game/play/SurviveInstaller.h"

namespace lumen {
namespace {

using Model = std::shared_ptr<LevelDataModel>;
using Chain = std::vector<Model>;

// Every model is a separate object, so the comparisons below can go by pointer; the names merely
// tell the levels apart when debugging.
std::vector<Model> Pool(const std::string& prefix, int n) {
    std::vector<Model> out;
    for (int i = 0; i < n; ++i) {
        out.push_back(std::make_shared<LevelDataModel>());
        out.back()->name = prefix + std::to_string(i);
    }
    return out;
}

// Takes copies so that sorting leaves the caller's lists alone. Sorting by pointer removes the
// order but keeps duplicates, so a level that is missing or chained twice makes the lists differ.
bool SameLevels(std::vector<Model> a, std::vector<Model> b) {
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    return a == b;
}

TEST(SurviveInstaller, ChainsEveryPoolInOrderWhateverItsSize) {
    struct Case {
        int easy, medium, hard;
    };
    for (const Case c : {Case{2, 1, 1}, Case{8, 8, 8}, Case{1, 0, 0}, Case{0, 3, 0}, Case{0, 0, 2}}) {
        SCOPED_TRACE(std::to_string(c.easy) + "/" + std::to_string(c.medium) + "/" + std::to_string(c.hard));
        Engine engine(4);
        auto pools = std::make_shared<SurvivalLevels>();
        pools->easy = Pool("E", c.easy);
        pools->medium = Pool("M", c.medium);
        pools->hard = Pool("H", c.hard);
        // Copied before the installation, so the expectation still holds if the installer reorders
        // the pools. The copy shares the models, which the pointer comparison needs.
        const SurvivalLevels authored = *pools;
        SurviveInstaller installer;
        installer.survivalLevels = pools;
        Scene scene(engine, "Survival", &engine.projectContainer());
        ASSERT_TRUE(installer.InstallBindings(scene));

        const Chain& chain = *installer.levels;
        ASSERT_EQ(chain.size(), static_cast<size_t>(c.easy + c.medium + c.hard));
        // With 2/1/1 levels the easy ones fill indices 0 and 1, the medium one index 2 and the
        // hard one index 3. An empty pool gives an empty range, which matches its empty list.
        const auto easyEnd = chain.begin() + c.easy, mediumEnd = easyEnd + c.medium;
        EXPECT_TRUE(SameLevels({chain.begin(), easyEnd}, authored.easy));
        EXPECT_TRUE(SameLevels({easyEnd, mediumEnd}, authored.medium));
        EXPECT_TRUE(SameLevels({mediumEnd, chain.end()}, authored.hard));

        Container& bound = scene.container();
        EXPECT_EQ(bound.ResolveShared<Chain>().get(), installer.levels.get());
        EXPECT_EQ(*bound.Resolve<GameMode>(), GameMode::SURVIVAL);
        EXPECT_EQ(bound.ResolveShared<LevelDataModel>(), chain.front());
        auto states = bound.ResolveShared<LevelStates>();
        ASSERT_NE(states, nullptr);
        EXPECT_EQ(bound.ResolveShared<LevelStates>(), states) << "one LevelStates for every component";
        EXPECT_FLOAT_EQ(states->survivalSpeedRate, 1);
    }
}

TEST(SurviveInstaller, RefusesPoolsWithoutALevel) {
    Engine engine(4);
    SurviveInstaller installer;
    installer.survivalLevels = std::make_shared<SurvivalLevels>();
    // One entry, yet no level: counting entries is not enough to accept a pool.
    installer.survivalLevels->hard = {nullptr};
    Scene scene(engine, "Survival", &engine.projectContainer());
    EXPECT_FALSE(installer.InstallBindings(scene));
    EXPECT_EQ(scene.container().Resolve<LevelDataModel>(), nullptr);
    EXPECT_EQ(scene.container().Resolve<GameMode>(), nullptr);
}

}  // namespace
}  // namespace lumen
