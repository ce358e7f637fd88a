/*
 * Takes a zone from hidden to dissolved. Awake themes it and deactivates it; ShowUp activates it,
 * resets the clock and starts Life, which times the warning and the dissolve, while Update
 * separately counts remainingTime down and draws the arc from it. The trigger handlers recolour
 * the mask and publish SafeZoneStayEvent, with playerInside_ remembering an entry that still needs
 * its matching exit.
 */
#include "game/objectives/SafeZone.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/di/Container.h"
#include "engine/feedback/FeedbackSequence.h"
#include "engine/feedback/SpriteColorStep.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/GameConstants.h"
#include "game/core/GameEvents.h"
#include "game/core/LevelDataModel.h"
#include "game/core/LevelStates.h"

namespace lumen {
namespace {

// Dark mode counts as black whatever the arena colour is; otherwise the arena colour's grey value
// decides.
bool LooksDark(const LevelDataModel& level) {
    const Color c = level.isDarkMode() ? Color::Black() : level.arenaColor;
    return c.Grayscale() < GameConstants::cameraColorGrayScaleThreshold;
}

// The colour stays C while its alpha falls from C.a to 0 over the step.
void FadeOut(FeedbackSequence& seq, const char* label, const SpriteRenderer* from) {
    if (!from) return;
    const Color c = from->color;
    for (FeedbackStep* step : seq.FindSteps(label))
        if (auto* colour = dynamic_cast<SpriteColorStep*>(step))
            colour->colorOverTime = Gradient({{c, 1}, {c, 0}}, {{c.a, 0}, {0, 1}});
}

}  // namespace

void SafeZone::Inject(Container& container) {
    levelDataModel = container.ResolveShared<LevelDataModel>();
    levelStates = container.ResolveShared<LevelStates>();
}

void SafeZone::Awake() {
    Listen<LevelModelChangeEvent>([this](const LevelModelChangeEvent& e) {
        levelDataModel = e.newModel;
        ApplyLevelTheme();
    });
    gameObject().tag = "Safe Zone";
    ApplyLevelTheme();
    gameObject().SetActive(false);
}

void SafeZone::Invoke(const Callbacks& callbacks) {
    // Loops over a copy, so a callback may change the list it was called from.
    for (const auto& fn : std::vector(callbacks))
        if (fn) fn();
}

void SafeZone::ApplyLevelTheme() {
    if (!levelDataModel) return;
    FeedbackSequence* dissolve = nullptr;
    if (Transform* t = transform().Find("FB_Dissolve")) dissolve = t->gameObject().GetComponent<FeedbackSequence>();
    if (LooksDark(*levelDataModel)) {
        if (spCooldown) spCooldown->color = darkModeCoolDownColor;
        if (spMask) spMask->color = darkModeMaskColor;
        if (spOutline) spOutline->color = darkModeOutlineColor;
        if (dissolve)
            for (FeedbackStep* step : dissolve->FindSteps("Fade Mask")) step->active = false;
    }
    // Comes after the dark colours are set, because each fade copies the renderer's colour and
    // alpha as they are now.
    if (dissolve) {
        FadeOut(*dissolve, "Fade Outline", spOutline);
        FadeOut(*dissolve, "Fade Mask", spMask);
    }
    if (spMask) spMaskDefaultColor = spMask->color;
    const float s = levelDataModel->SafeZoneScaleRate;
    transform().localScale = {s, s};
}

void SafeZone::ShowUp() {
    gameObject().SetActive(true);
    remainingTime = aliveDuration;
    isShowup = true;
    Invoke(OnShowUp);
    StartRoutine(Life(), "life");
}

Routine SafeZone::Life() {
    // With aliveDuration 10 the warning comes at 7 s and the dissolve at 10 s. Below 3 s the first
    // wait is clamped to zero, so the dissolve comes 3 s after show-up.
    co_await Wait(std::max(aliveDuration - AlmostDoneLead, 0.0f));
    Invoke(OnAlmostDone);
    co_await Wait(AlmostDoneLead);
    Dissolve();
}

void SafeZone::Dissolve() {
    isDissolve = true;
    Invoke(OnDissolve);
}

void SafeZone::Update() {
    if (!isShowup || isDissolve || remainingTime < 0) return;
    // The arc grows as time runs out: with 4 s left of 10 it is 360 - 0.4 * 360 = 216 degrees. The
    // check on aliveDuration avoids a division by zero.
    if (spCooldown && aliveDuration > 0)
        spCooldown->material().SetFloat("_Arc1", 360.0f - (remainingTime / aliveDuration) * 360.0f);
    remainingTime -= time().deltaTime;
}

void SafeZone::OnTriggerEnter(Collider& other) {
    // Entry counts only during play; the exit below has no such condition, so a stay can still end
    // after play has stopped.
    if (!other.CompareTag("Player") || !levelStates || !levelStates->IsGamePlaying()) return;
    playerInside_ = true;
    bus().Publish(SafeZoneStayEvent{true});
    OnPlayerStay();
}

void SafeZone::OnTriggerExit(Collider& other) {
    if (!other.CompareTag("Player")) return;
    playerInside_ = false;
    bus().Publish(SafeZoneStayEvent{false});
    OnPlayerLeave();
}

void SafeZone::OnDestroy() {
    // A zone removed under the player still lets go of it.
    if (playerInside_) bus().Publish(SafeZoneStayEvent{false});
    playerInside_ = false;
}

void SafeZone::OnPlayerStay() {
    if (spMask) spMask->color = StayMaskColor;
}

void SafeZone::OnPlayerLeave() {
    if (spMask) spMask->color = spMaskDefaultColor;
}

}  // namespace lumen
