/*
 * Follows one automated run and sums it up as a single line of text. An event listener notes when
 * the level is decided, BeforeStep takes fresh starting figures when the scene changes, and
 * Finished holds the run open a little longer so the result screen can settle. ResultLine then
 * combines those stored figures with the live level state, so it has to be called while the scene
 * is still loaded.
 */
#include "app/lib/LevelReport.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "app/lib/SurvivalReport.h"
#include "engine/core/Engine.h"
#include "engine/core/WorldHash.h"
#include "game/core/GameEvents.h"
#include "game/core/GameGlobalState.h"
#include "game/core/GameSaver.h"
#include "game/core/LevelDataModel.h"
#include "game/ui/ingame/LevelCompleteUI.h"
#include "game/ui/ingame/LevelFailUI.h"
#include "game/core/LevelStates.h"

namespace lumen {
namespace {
constexpr double kSettleSeconds = 3.0;  // time for the result screen to count its bonus in
constexpr double kSurvivalLimitSeconds = 3600.0;  // a run lasts until the player is hit
}

// The listener captures this object, so the destructor must unsubscribe it. Only the first win or
// loss sets decidedAt_; later events leave it alone.
LevelReport::LevelReport(Engine& engine, const Options& options) : engine_(engine), options_(options) {
    listener_ = engine_.bus().Subscribe<MyGameEvent>([this](const MyGameEvent& e) {
        if ((e.type == GameEventType::GAME_COMPLETE || e.type == GameEventType::GAME_FAILED) && decidedAt_ < 0)
            decidedAt_ = engine_.time().realtime;
    });
    if (Scene* s = engine_.ActiveScene()) sceneName_ = s->name();
    sceneStart_ = engine_.time().realtime;
    scoreBefore_ = GameSaver::GetScore();
    recordBefore_ = GameSaver::SurvivalBestRecord();
}

LevelReport::~LevelReport() { engine_.bus().Unsubscribe<MyGameEvent>(listener_); }

// Has to run before the step so that the score and record are read before the new scene can change
// them. While no scene is active the old figures stand.
void LevelReport::BeforeStep() {
    Scene* s = engine_.ActiveScene();
    if (s && s->name() != sceneName_) {  // a restart or the next level: a new run begins
        sceneName_ = s->name();
        sceneStart_ = engine_.time().realtime;
        scoreBefore_ = GameSaver::GetScore();
        recordBefore_ = GameSaver::SurvivalBestRecord();
    }
}

bool LevelReport::IsLevelScene() const { return sceneName_ == "Level" || sceneName_ == "Survival"; }

// Null when there is no active scene; callers must check.
std::shared_ptr<LevelStates> LevelReport::States() const {
    Scene* s = engine_.ActiveScene();
    return s ? s->container().ResolveShared<LevelStates>() : nullptr;
}

// A negative decidedAt_ means undecided. A level decided at 41.5 s is finished from 44.5 s on.
bool LevelReport::Finished() const {
    return decidedAt_ >= 0 && engine_.time().realtime - decidedAt_ >= kSettleSeconds;
}

// Level numbers start at 1 and the list at 0. A 60 s level may run 60 * 2 + 30 = 150 s, or 60 * 5
// + 30 = 330 s with a time-lord clock; a scene that is no valid level gets a minute.
double LevelReport::DefaultTimeLimit() const {
    if (sceneName_ == "Survival") return kSurvivalLimitSeconds;
    const int n = GameGlobalState::PlayLevelIndex;
    if (IsLevelScene() && n >= 1 && n <= GameGlobalState::LEVELS_COUNT()) {
        const LevelDataModel& level = *GameGlobalState::levels[n - 1];
        // A time-lord clock runs at a fifth of real time at the slowest; slow-time pickups
        // stretch any other clock.
        return level.levelTime * (level.TimeLordMode ? 5.0 : 2.0) + 30.0;
    }
    return 60.0;
}

std::string LevelReport::ShownPopup() const {
    Scene* s = engine_.ActiveScene();
    if (!s) return "";
    if (auto* complete = s->FindObjectOfType<LevelCompleteUI>(true)) return complete->PopupCode();
    if (auto* fail = s->FindObjectOfType<LevelFailUI>(true)) return fail->PopupCode();
    return "";
}

// Both figures stay 0 without a scene, level or states, and for other quest types.
LevelReport::QuestFigures LevelReport::Quest(const LevelStates* states) const {
    QuestFigures q;
    Scene* s = engine_.ActiveScene();
    auto level = s ? s->container().ResolveShared<LevelDataModel>() : nullptr;
    if (!states || !level) return q;
    if (level->questType == QuestType::CollectToken) q.tokens = static_cast<int>(states->questValueTaken);
    if (level->questType == QuestType::FillupEnergy) {
        // The energy bar's own length: requireValue seconds, 10 when none is set.
        const float full = level->requireValue > 0 ? static_cast<float>(level->requireValue) : 10.0f;
        // With a requireValue of 8, 6 taken gives 0.75; anything beyond a full bar is capped at 1.
        q.energy = std::min(states->questValueTaken / full, 1.0f);
    }
    return q;
}

std::string LevelReport::ResultLine() const {
    if (sceneName_ == "Survival") return SurvivalResultLine(engine_.ActiveScene(), recordBefore_);
    auto states = States();
    const char* result = "None";
    if (states && states->CurrentState() == GameState::Win) result = "Win";
    if (states && states->CurrentState() == GameState::Fail) result = "Fail";
    // Uses the moment of decision, so the settling wait is not counted; an undecided run is timed
    // up to now.
    const double end = decidedAt_ >= 0 ? decidedAt_ : engine_.time().realtime;
    const QuestFigures quest = Quest(states.get());
    char buf[400];
    // ParseRunOutcome looks for the "result: " start and the time and waves keys, so renaming them
    // here breaks the difficulty report.
    std::snprintf(buf, sizeof buf, "result: %s level=%d time=%.2f spawners=%d waves=%d popup=\"%s\" score_before=%lld score_after=%lld",
                  result, GameGlobalState::PlayLevelIndex, end - sceneStart_, states ? states->spawnerPassed : 0,
                  states ? states->wavePassed : 0, ShownPopup().c_str(), static_cast<long long>(scoreBefore_),
                  static_cast<long long>(GameSaver::GetScore()));
    // Continues at the terminator of the text so far. strlen is used because the return value of
    // snprintf would also count characters that did not fit.
    std::snprintf(buf + std::strlen(buf), sizeof buf - std::strlen(buf), " tokens=%d energy=%.2f powerups=%d",
                  quest.tokens, quest.energy, states ? states->powerupsTaken : 0);
    // Joined outside the buffer, so the hash is never cut short.
    return std::string(buf) + " hash=" + WorldHashText(engine_);
}

}  // namespace lumen
