#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "app/lib/CommandLine.h"
#include "engine/events/EventBus.h"

namespace lumen {

class Engine;
class LevelStates;

/// Watches a level scene during an automated run and writes its one-line result:
///   result: Win|Fail|None level=N time=<s> spawners=<n> waves=<n> popup="<code>"
///           score_before=<n> score_after=<n> tokens=<n> energy=<0..1> powerups=<n> hash=<16 hex>
/// (score_after is read once the result screen has added its bonus; hash is the WorldHash of
/// the state the run ended in, last on the line); a survival run writes SurvivalResultLine
/// instead.
class LevelReport {
public:
    LevelReport(Engine& engine, const Options& options);
    ~LevelReport();

    void BeforeStep();
    /// The level has been decided and its result screen has had time to settle.
    bool Finished() const;
    bool IsLevelScene() const;
    std::string ResultLine() const;
    /// How long a run may last without --seconds: the level's clock plus a margin.
    double DefaultTimeLimit() const;

private:
    struct QuestFigures {
        int tokens = 0;     ///< tokens counted for a token quest
        float energy = 0;   ///< share of the energy bar filled, 0..1
    };
    QuestFigures Quest(const LevelStates* states) const;
    std::shared_ptr<LevelStates> States() const;
    std::string ShownPopup() const;

    Engine& engine_;
    Options options_;
    double sceneStart_ = 0;
    double decidedAt_ = -1;
    int64_t scoreBefore_ = 0;
    int64_t recordBefore_ = 0;  ///< best survival time at the start, milliseconds
    std::string sceneName_;
    ListenerId listener_ = 0;
};

}  // namespace lumen
