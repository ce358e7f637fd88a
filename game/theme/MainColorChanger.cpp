/*
 * Copies the start-up palette onto scene objects found by name, once, in Start. An object or
 * component that is not there is skipped without stopping the rest, and without a palette the
 * scene keeps its authored colours.
 */
#include "game/theme/MainColorChanger.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/feedback/FeedbackSequence.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/GameGlobalState.h"

namespace lumen {

void MainColorChanger::Start() {
    if (!GameGlobalState::mainColors) return;
    const MainPallete& p = *GameGlobalState::mainColors;
    Scene& s = scene();
    for (Camera* camera : s.FindObjectsOfType<Camera>())
        if (camera->isMain) {
            camera->backgroundColor = p.cameraColor;
            // Only the first main camera found is coloured.
            break;
        }
    const auto sprite = [&](const char* name, Color color) {
        if (GameObject* go = s.Find(name))
            if (auto* sr = go->GetComponent<SpriteRenderer>()) sr->color = color;
    };
    sprite("SP_Mask", p.arenaColor);
    sprite("SP_Outline", p.outlineColor);
    if (GameObject* go = s.Find("PS_Arena_Alive"))
        if (auto* ps = go->GetComponent<ParticleSystem>()) ps->main.startColor = p.alivePSColor;
    GameObject* background = s.Find("PS_Background_Effect");
    // The background comes last, so returning here leaves the camera, disc, outline and particle
    // colours applied.
    if (!background) return;
    const Color a = p.backgroundStartColor, b = p.backgroundEndColor;
    // Both colours have a key at 0.5, so the gradient switches there from the start colour to the
    // end colour.
    Gradient stepped({{a, 0}, {a, 0.5f}, {b, 0.5f}, {b, 1}}, {{a.a, 0}, {b.a, 1}}, Gradient::Mode::Fixed);
    if (auto* ps = background->GetComponentInChildren<ParticleSystem>(true))
        ps->main.startColor = ParticleColor::FromGradient(stepped, false);
    // Started after the gradient is set, so the sequence begins with the palette's colours in
    // place.
    if (auto* fb = background->GetComponentInChildren<FeedbackSequence>(true)) fb->Play();
}

}  // namespace lumen
