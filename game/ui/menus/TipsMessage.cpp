/*
 * Runs two jobs that meet in isShowing: timed routines carry a tip from Show through Hide to
 * OnHide, and Update moves its layout after the target frame by frame. Hide clears the flag before
 * its sequence plays, so the tip stops following from then on. Without both a layout and a target,
 * which Archor looks up, Update leaves the position alone.
 */
#include "game/ui/menus/TipsMessage.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/feedback/FeedbackSequence.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"

namespace lumen {
namespace {

Camera* MainCamera(Scene& scene) {
    Camera* first = nullptr;
    // An enabled camera marked isMain wins; otherwise the first enabled one found serves, and null
    // means there is none.
    for (Camera* c : scene.FindObjectsOfType<Camera>()) {
        if (!c->enabled()) continue;
        if (c->isMain) return c;
        if (!first) first = c;
    }
    return first;
}

}  // namespace

void TipsMessage::Show(const std::string& message, float duration) {
    if (TextLabel* l = _text.Get()) l->text = message;
    isShowing = true;
    if (FeedbackSequence* fb = showFeedback.Get()) fb->Play();
    // Drops the countdown of an earlier message, which would otherwise hide this one too soon.
    StopRoutines("hide");
    StartRoutine(HideAfter(duration), "hide");
}

void TipsMessage::Show() {
    isShowing = true;
    if (FeedbackSequence* fb = showFeedback.Get()) fb->Play();
}

void TipsMessage::Hide() {
    isShowing = false;
    FeedbackSequence* fb = hideFeedback.Get();
    // Without a hide sequence the wait is 0 seconds, and OnHide still fires through the routine.
    const float d = fb ? fb->TotalDuration() : 0.0f;
    if (fb) fb->Play();
    StartRoutine(NotifyHiddenAfter(d), "notify");
}

Routine TipsMessage::HideAfter(float seconds) {
    co_await Wait(seconds);
    Hide();
}

Routine TipsMessage::NotifyHiddenAfter(float seconds) {
    co_await Wait(seconds);
    OnHide.Invoke();
}

void TipsMessage::Archor(const std::string& tag) {
    if (Transform* child = transform().Find("Layout")) layout = child->gameObject().ref();
    const auto tagged = scene().FindWithTag(tag);
    if (tagged.empty()) {
        Log::Error("TipsMessage: no scene object is tagged \"" + tag + "\"");
        return;
    }
    target = tagged.front()->ref();
}

void TipsMessage::Update() {
    GameObject* followed = target.Get();
    GameObject* moved = layout.Get();
    if (!isShowing || !followed || !moved) return;
    auto* rect = moved->GetComponent<RectTransform>();
    Canvas* canvas = rect ? rect->RootCanvas() : nullptr;
    Camera* camera = MainCamera(scene());
    if (!rect || !canvas || !camera) return;
    const ScreenInfo& screen = engine().screen();
    const Vec2 pixel = camera->ViewFor(screen.width, screen.height)
                           .WorldToScreen(followed->transform().position(), screen.width, screen.height);
    const Vec2 goal = canvas->ScreenToCanvas(pixel) + Vec2{0, FollowHeight};
    // At 60 frames a second this is 6 / 60 = 0.1 of the gap; the clamp keeps a frame longer than
    // 1/6 s from overshooting the goal.
    const float k = std::clamp(time().unscaledDeltaTime * FollowRate, 0.0f, 1.0f);
    const Vec2 p = rect->CanvasPosition();
    rect->SetCanvasPosition(p + (goal - p) * k);
}

}  // namespace lumen
