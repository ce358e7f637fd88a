#include "game/core/LevelDataModel.h"

#include "game/core/GameConstants.h"

namespace lumen {

namespace {
// Authored greys are meant to compare inclusively at the threshold; float rounding of the
// weighted sum can land one ulp above it, so allow for that.
constexpr float kGreyTolerance = 1e-6f;

bool GreyAtMost(const Color& c, float threshold) { return c.Grayscale() <= threshold + kGreyTolerance; }
}  // namespace

bool LevelDataModel::primaryColorGrayDark() const { return GreyAtMost(cameraColor, 0.3f); }

bool LevelDataModel::isDarkArenaColor() const {
    return GreyAtMost(arenaColor, GameConstants::cameraColorGrayScaleThreshold);
}

std::string LevelDataModel::questShortName() const {
    switch (questType) {
        case QuestType::FillupEnergy: return "Safe Zone";
        case QuestType::CollectToken: return "Collect Token";
        default: return "Survive";
    }
}

std::string LevelDataModel::questName() const {
    switch (questType) {
        case QuestType::FillupEnergy: return "Stay In Safe Zone";
        case QuestType::CollectToken: return "Collect " + std::to_string(requireValue) + " Tokens";
        default: return "Survive Until The End";
    }
}

std::string LevelDataModel::questRequiredValue() const {
    switch (questType) {
        case QuestType::FillupEnergy: return std::to_string(requireValue) + " secs";
        case QuestType::CollectToken: return std::to_string(requireValue) + " tokens";
        default: return std::to_string(levelTime) + " secs";
    }
}

}  // namespace lumen
