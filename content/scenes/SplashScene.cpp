/*
 * Assembles the opening screen from code: transition and backdrop first, then an orb made of three
 * stacked sprites, a canvas with two labels, and last an object that carries SplashManager. The
 * function only creates objects; it waits for nothing and changes no scene itself.
 */
#include "content/scenes/SplashScene.h"

#include "content/prefabs/ArcadeUiKit.h"
#include "content/scenes/MenuSceneKit.h"
#include "content/scenes/SceneTransitionBuilder.h"
#include "engine/core/Scene.h"
#include "engine/feedback/FeedbackSequence.h"
#include "engine/feedback/PlayOnStart.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/ui/menus/SplashManager.h"

namespace lumen {

void BuildSplashScene(Scene& scene) {
    BuildSceneTransition(scene);
    MenuSceneKit::BuildBackdrop(scene);

    // The glowing body the player steers, in the middle of the sky.
    GameObject& orb = scene.CreateObject("SP_Orb");
    // Each layer is a child of the orb, so placing the orb places them all. The order runs from 0
    // for the glow to 2 for the white core, which keeps the small bright shapes in front of the
    // wide one.
    auto layer = [&](SpriteShape shape, float size, Color color, int order) {
        GameObject& go = scene.CreateObject("SP_OrbLayer", &orb);
        auto& sr = go.AddComponent<SpriteRenderer>();
        sr.shape = shape;
        sr.size = {size, size};
        sr.color = color;
        sr.SetSortingLayer("Player");
        sr.sortingOrder = order;
    };
    orb.transform().localPosition = {0, 0.9f};
    layer(SpriteShape::Glow, 3.2f, ArcadeUiKit::Cyan.WithAlpha(0.55f), 0);
    layer(SpriteShape::Circle, 0.8f, ArcadeUiKit::Cyan, 1);
    layer(SpriteShape::Circle, 0.34f, Color::White(), 2);

    GameObject& canvas = MenuSceneKit::BuildCanvas(scene);
    ArcadeUiKit::Label(canvas, "TXT_Title", {0.5f, 0.5f}, {0, -150}, {1200, 170}, 150, ArcadeUiKit::Text,
                       TextAlign::Center, "LUMEN");
    ArcadeUiKit::Label(canvas, "TXT_Tagline", {0.5f, 0.5f}, {0, -250}, {1200, 50}, 30, ArcadeUiKit::TextDim,
                       TextAlign::Center, "ONE THUMB  \xc2\xb7  ONE LIGHT");

    GameObject& manager = scene.CreateObject("GO_SplashManager");
    manager.AddComponent<SplashManager>();
}

}  // namespace lumen
