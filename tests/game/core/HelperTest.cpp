/*
 * Checks that a level's number comes from looking its name up in the global level list, with
 * separate results for an unlisted level and a null pointer.
 */
#include <gtest/gtest.h>

#include "game/core/GameGlobalState.h"
#include "game/core/Helper.h"

namespace lumen {
namespace {

std::shared_ptr<LevelDataModel> Level(const std::string& name) {
    auto l = std::make_shared<LevelDataModel>();
    l->name = name;
    return l;
}

TEST(DetectLevelIndex, IsTheOneBasedPositionByAssetName) {
    GameGlobalState::Reset();
    // The list is global, so Reset runs before and after to keep it from leaking between tests.
    GameGlobalState::levels = {Level("Level_01"), Level("Level_02"), Level("Level_03")};
    EXPECT_EQ(Helper::detectLevelIndex(Level("Level_03")), 3) << "matched by name, not by identity";
    EXPECT_EQ(Helper::detectLevelIndex(GameGlobalState::levels[0]), 1);
    EXPECT_EQ(Helper::detectLevelIndex(Level("Test_Level")), 0);
    EXPECT_EQ(Helper::detectLevelIndex(std::shared_ptr<LevelDataModel>()), -1);
    GameGlobalState::Reset();
}

}  // namespace
}  // namespace lumen
