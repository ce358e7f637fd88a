/*
 * Turns the touch stick's value callback into steering events and keeps the stick at a fixed
 * distance from a screen edge. Start connects to the joystick, measures the authored place and
 * then applies the saved side. From then on each callback passes through SteeringInput, which
 * chooses between touch and keys, and ends in a published PlayerMoveEvent unless publishing is
 * switched off. Update follows the canvas width and the use of a gamepad.
 */
#include "game/player/JoystickUI.h"

#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/feedback/FeedbackSequence.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TranslucentPanel.h"
#include "game/core/GameEvents.h"
#include "game/core/GameSaver.h"
#include "game/player/KeyboardSteering.h"
#include "game/player/TouchFollowerJoystick.h"

namespace lumen {

namespace {

std::string VectorText(Vec2 v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "(%.2f, %.2f)", v.x, v.y);
    return buf;
}

}  // namespace

void JoystickUI::Awake() {
    Listen<SwitchControllerUISideEvent>([this](const SwitchControllerUISideEvent& e) {
        positionSide = e.side;
        UpdatePosition();
    });
    Listen<MyGameEvent>([this](const MyGameEvent& e) {
        if (e.type == GameEventType::SHOW_JOYSTICK && showFeedback) showFeedback->Play();
        if (e.type == GameEventType::HIDE_JOYSTICK && hideFeedback) hideFeedback->Play();
    });
}

void JoystickUI::Start() {
    if (!joystick) joystick = gameObject().GetComponentInChildren<TouchFollowerJoystick>(true);
    if (!keyboard) keyboard = gameObject().GetComponentInChildren<KeyboardSteering>(true);
    if (joystick) {
        // This reference remembers which joystick holds the callback, so OnDestroy removes it from
        // the right one even if `joystick` was reassigned meanwhile.
        connected_ = joystick->SelfRef<TouchFollowerJoystick>();
        callbackId_ = joystick->onNormalizedValue.Add([this](Vec2 v) {
            if (publishMoveEvents) OnNormalizedJoystickMove(SteeringInput(v));
        });
    } else {
        Log::Warning("JoystickUI: no joystick below " + gameObject().name);
    }
    if (KnobAndBackground) {
        const Vec2 p = KnobAndBackground->CanvasPosition();
        posX = p.x;
        posY = p.y;
        // Must be measured before LoadSetting places anything. On a canvas 1000 wide with the knob
        // at x 800 this is 200: side 2 rests at 800 and side 1 at 200; widened to 1200, side 2
        // moves to 1000 and side 1 stays at 200.
        restFromRight_ = CanvasWidth() - posX;
    }
    LoadSetting();
    if (auto* renderer = engine().FindService<Renderer>(); renderer && renderer->BlurSource())
        for (auto* panel : gameObject().GetComponentsInChildren<TranslucentPanel>(true))
            if (!panel->HasBlurSource()) panel->SetBlurSource(renderer->BlurSource());
}

void JoystickUI::OnDestroy() {
    if (auto* j = connected_.Get()) j->onNormalizedValue.Remove(callbackId_);
}

void JoystickUI::LoadSetting() {
    positionSide = GameSaver::Load().setting.controller == 1 ? 1 : 2;
    UpdatePosition();
}

float JoystickUI::CanvasWidth() const {
    Canvas* canvas = KnobAndBackground ? KnobAndBackground->RootCanvas() : nullptr;
    return canvas ? canvas->Size().x : static_cast<float>(engine().screen().width);
}

void JoystickUI::UpdatePosition() {
    if (!KnobAndBackground) return;
    const float width = CanvasWidth();
    const float x = positionSide == 1 ? restFromRight_ : width - restFromRight_;
    KnobAndBackground->SetCanvasPosition({x, posY});
    placedWidth_ = width;
    if (joystick) joystick->ResetInitPosition();
}

void JoystickUI::Update() {
    if (!KnobAndBackground) return;
    // A thumb on the stick keeps it where it is; the new place is taken once it lifts.
    if (CanvasWidth() != placedWidth_ && !(joystick && joystick->IsTouched())) UpdatePosition();
    // With a gamepad in the hands the on-screen stick is only in the way; a touch brings it back.
    GameObject& stick = KnobAndBackground->gameObject();
    const bool show = !engine().input().GamepadInUse();
    if (stick.activeSelf() != show) stick.SetActive(show);
}

Vec2 JoystickUI::SteeringInput(Vec2 joystickValue) const {
    // A touched stick held at its centre still wins, so its zero is returned even while keys are
    // down.
    if (joystick && joystick->IsTouched()) return joystickValue;
    if (keyboard && keyboard->HasInput()) return keyboard->Value();
    return joystickValue;
}

void JoystickUI::OnNormalizedJoystickMove(Vec2 input) {
    // The threshold on the squared length equals a length of 0.00001 and affects the log alone.
    // Zero input has to be published too: Player moves by the last input it accepted and would
    // otherwise keep going after release.
    if (input.LengthSquared() >= 1e-10f) Log::Info("OnNormalizedJoystickMove " + VectorText(input));
    bus().Publish(PlayerMoveEvent{input});
}

}  // namespace lumen
