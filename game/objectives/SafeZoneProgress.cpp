/*
 * Turns time spent in safe zones into quest progress. SafeZoneStayEvent sets isStayOnSafeZone,
 * Update adds the frame time to the shared LevelStates while it is set, and UpdateProgress divides
 * that sum by maxTime to draw the bar, the label and the sliding indicator. START_TIMER leads to
 * Show, which takes maxTime from the level, and isComplete makes the announcement of a full bar
 * happen once.
 */
#include "game/objectives/SafeZoneProgress.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/di/Container.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/TranslucentPanel.h"
#include "game/core/GameConstants.h"
#include "game/core/GameEvents.h"
#include "game/core/LevelDataModel.h"
#include "game/core/LevelStates.h"
#include "game/ui/menus/MainBlurSource.h"

namespace lumen {
namespace {

bool LooksDark(const LevelDataModel& level) {
    const Color c = level.isDarkMode() ? Color::Black() : level.cameraColor;
    return c.Grayscale() < GameConstants::cameraColorGrayScaleThreshold;
}

}  // namespace

void SafeZoneProgress::Inject(Container& container) {
    levelDataModel = container.ResolveShared<LevelDataModel>();
    levelStates = container.ResolveShared<LevelStates>();
}

void SafeZoneProgress::Invoke(const Callbacks& callbacks) {
    for (const auto& fn : std::vector(callbacks))
        if (fn) fn();
}

void SafeZoneProgress::Awake() {
    Listen<MyGameEvent>([this](const MyGameEvent& e) {
        if (e.type == GameEventType::START_TIMER) Show();
    });
    // Death ends the stay at once, without waiting for a zone's exit event; when that event comes,
    // it finds the flag cleared and does not run OnLeave again.
    Listen<PlayerDeadEvent>([this](const PlayerDeadEvent&) {
        isStayOnSafeZone = false;
        Invoke(OnLeave);
    });
    Listen<SafeZoneStayEvent>([this](const SafeZoneStayEvent& e) {
        // Both checks compare with the old flag, so it is overwritten last; an event that repeats
        // the current state runs no callback.
        if (e.isStay && !isStayOnSafeZone) Invoke(OnStay);
        if (!e.isStay && isStayOnSafeZone) Invoke(OnLeave);
        isStayOnSafeZone = e.isStay;
    });
    Listen<LevelModelChangeEvent>([this](const LevelModelChangeEvent& e) { levelDataModel = e.newModel; });
    ApplyLevelTheme();
}

void SafeZoneProgress::Start() {
    ApplyMainBlurSource(gameObject());
    UpdateProgress();
    Invoke(OnLeave);
}

bool SafeZoneProgress::Displayable() const {
    return levelDataModel && levelDataModel->questType == QuestType::FillupEnergy;
}

void SafeZoneProgress::Show() {
    if (!Displayable()) return;
    // requireValue is taken as seconds; zero or less falls back to 10 s, so the division in
    // UpdateProgress has a positive divisor.
    maxTime = levelDataModel->requireValue > 0 ? static_cast<float>(levelDataModel->requireValue) : 10.0f;
    UpdateProgress();
    Invoke(OnShow);
}

void SafeZoneProgress::Update() {
    if (isStayOnSafeZone && levelStates) levelStates->questValueTaken += time().deltaTime;
    if (Displayable() && !isComplete) UpdateProgress();
}

void SafeZoneProgress::UpdateProgress() {
    const float a = levelStates && maxTime > 0 ? levelStates->questValueTaken / maxTime : 0.0f;
    if (a >= 1) {
        if (isComplete) return;
        // Set before the callbacks and the event, so a nested call returns above instead of
        // announcing again.
        isComplete = true;
        Invoke(OnComplete);
        bus().Publish(MyGameEvent(GameEventType::COMPLETE_FILL_UP));
    }
    if (progress) progress->fillAmount = a;
    // The last frame of stay can carry the bar a little past full; the label stops at 100%.
    const float shown = std::min(a, 1.0f);
    // Rounds to a whole percent: 7.46 s of 10 shows 75%.
    if (progressText) progressText->SetText(std::to_string(static_cast<long>(std::nearbyint(shown * 100))) + "%");
    if (indicator) {
        const Transform* parent = indicator->transform().parent();
        const auto* bar = parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
        if (auto* rect = indicator->gameObject().GetComponent<RectTransform>(); rect && bar) {
            const float w = bar->size().x;
            // As a goes from 0 to 1, x goes from -w/2 to w/2: with w 200 and a 0.25, x is -50.
            rect->anchoredPosition = {a * w - w / 2, 0};
        }
    }
}

void SafeZoneProgress::ApplyLevelTheme() {
    const bool dark = levelDataModel && LooksDark(*levelDataModel);
    if (background) background->color = dark ? darkModeBackgroundColor : backgroundColor;
    if (indicator) indicator->color = dark ? darkModeIndicatorColor : indicatorColor;
    if (triangleIndicator) triangleIndicator->color = dark ? darkModeIndicatorColor : indicatorColor;
    if (progress) progress->color = dark ? darkModeProgressColor : progressColor;
    if (progressText) progressText->color = dark ? darkModeProgressTextColor : progressTextColor;
}

}  // namespace lumen
