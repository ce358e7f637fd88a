/*
 * Keeps the total-score label in step with the saved score, rereading GameSaver at the start and
 * on each change event.
 */
#include "game/ui/ingame/ScoreUI.h"

#include "engine/feedback/FeedbackSequence.h"
#include "engine/feedback/NumberFormat.h"
#include "game/core/GameEvents.h"
#include "game/core/GameSaver.h"
#include "game/ui/ingame/InGameUi.h"

namespace lumen {

void ScoreUI::Awake() {
    Listen<ScoreChangeEvent>([this](const ScoreChangeEvent& e) {
        DisplayScore();
        const double total = static_cast<double>(GameSaver::GetScore());
        // The event carries only the difference, so the old total is worked back: 620 saved after
        // a change of 120 counts from 500. This needs the score to be saved before the event is
        // sent.
        InGameUi::SetCountTo(scoreChangeFB, total - e.scoreChange, total, "N0");
        InGameUi::Play(scoreChangeFB);
    });
}

void ScoreUI::DisplayScore() {
    InGameUi::SetText(scoreText, NumberFormat::Format(static_cast<double>(GameSaver::GetScore()), "N0"));
}

}  // namespace lumen
