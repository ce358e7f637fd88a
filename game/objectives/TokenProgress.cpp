/*
 * Shows how many tokens are taken. Start fills both labels from LevelStates and the level's
 * requirement, START_TIMER runs OnShow on CollectToken levels, and each TAKE_TOKEN plays the
 * counting effect. That effect works from currentTokenTaken, a count of the events kept here apart
 * from questValueTaken.
 */
#include "game/objectives/TokenProgress.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/di/Container.h"
#include "engine/feedback/CountToStep.h"
#include "engine/feedback/FeedbackSequence.h"
#include "engine/ui/TextLabel.h"
#include "game/core/GameConstants.h"
#include "game/core/GameEvents.h"
#include "game/core/LevelDataModel.h"
#include "game/core/LevelStates.h"
#include "game/ui/menus/MainBlurSource.h"

namespace lumen {

void TokenProgress::Inject(Container& container) {
    levelDataModel = container.ResolveShared<LevelDataModel>();
    levelStates = container.ResolveShared<LevelStates>();
}

void TokenProgress::Invoke(const Callbacks& callbacks) {
    for (const auto& fn : std::vector(callbacks))
        if (fn) fn();
}

void TokenProgress::Awake() {
    Listen<MyGameEvent>([this](const MyGameEvent& e) {
        if (e.type == GameEventType::TAKE_TOKEN)
            OnTokenTaken();
        else if (e.type == GameEventType::START_TIMER)
            Show();
    });
    Listen<LevelModelChangeEvent>([this](const LevelModelChangeEvent& e) { levelDataModel = e.newModel; });
    ApplyLevelTheme();
}

void TokenProgress::Start() {
    ApplyMainBlurSource(gameObject());
    InitProgress();
}

bool TokenProgress::Displayable() const {
    return levelDataModel && levelDataModel->questType == QuestType::CollectToken;
}

void TokenProgress::Show() {
    if (Displayable()) Invoke(OnShow);
}

void TokenProgress::InitProgress() {
    // Without both objects the labels keep their text and completion is not checked.
    if (!levelDataModel || !levelStates) return;
    const float taken = levelStates->questValueTaken;
    const int required = levelDataModel->requireValue;
    // A level needs at least one token; a zero requirement would divide by zero.
    if (required > 0 && taken / static_cast<float>(required) >= 1 && !isComplete) {
        // Keeps OnComplete from running again if this method is called once more.
        isComplete = true;
        Invoke(OnComplete);
    }
    char shown[32];
    std::snprintf(shown, sizeof shown, "%g", taken);  // a whole count prints without decimals
    if (progressText) progressText->SetText(shown);
    if (totalText) totalText->SetText("/" + std::to_string(required));
}

void TokenProgress::OnTokenTaken() {
    // Raised before the check below, so the count goes on even with no effect set.
    currentTokenTaken += 1;
    if (!OnTakenFB) return;
    // The end points must be in place before Play: the third token counts from 2 to 3. A first
    // step of another type is left as it is, and the sequence still plays.
    if (auto* count = dynamic_cast<CountToStep*>(OnTakenFB->StepAt(0))) {
        count->from = std::max(currentTokenTaken - 1, 0);
        count->to = currentTokenTaken;
    }
    OnTakenFB->Play();
}

void TokenProgress::ApplyLevelTheme() {
    // With no level, white is used; dark mode replaces the camera colour with black.
    Color c = levelDataModel ? levelDataModel->cameraColor : Color::White();
    if (levelDataModel && levelDataModel->isDarkMode()) c = Color::Black();
    const bool dark = c.Grayscale() < GameConstants::cameraColorGrayScaleThreshold;
    for (TextLabel* label : {progressText, totalText})
        if (label) label->color = dark ? darkModeProgressTextColor : progressTextColor;
}

}  // namespace lumen
