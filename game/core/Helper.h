#pragma once
#include <memory>

namespace lumen {

struct LevelDataModel;

class Helper {
public:
    /// The level's number: the 1-based position of the first campaign level with the same
    /// asset name; 0 when it is not in the campaign, -1 for no level.
    static int detectLevelIndex(const std::shared_ptr<LevelDataModel>& levelDataModel);
    static int detectLevelIndex(const LevelDataModel* levelDataModel);
};

}  // namespace lumen
