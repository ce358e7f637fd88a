/*
 * Builds the main menu: the shared backdrop and canvas, the title, the buttons and hint lines,
 * then the leave sequences, the dialog canvas and the manager. The builder only lays things out
 * and attaches no click handlers, so the object names are what identifies the buttons to other
 * code. Bindings go in before the screen and MainManager comes last, when all its surroundings
 * exist.
 */
#include "content/scenes/MainScene.h"

#include "content/prefabs/ArcadeUiKit.h"
#include "content/scenes/MenuSceneKit.h"
#include "content/scenes/SceneTransitionBuilder.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/ui/menus/MainInstaller.h"
#include "game/ui/menus/MainManager.h"

namespace lumen {
namespace {

constexpr Vec2 Centre{0.5f, 0.5f};

// Positions are offsets from the canvas centre. The lower three buttons are 300 wide and 340
// apart, which leaves gaps of 40.
void BuildButtons(GameObject& canvas) {
    ArcadeUiKit::PillButton(canvas, "BTN_Levels", Centre, {0, 20}, {520, 124}, ArcadeUiKit::Cyan, "PLAY");
    Button& survival = ArcadeUiKit::PillButton(canvas, "BTN_Survival", Centre, {0, -128}, {520, 96},
                                               ArcadeUiKit::Magenta, "SURVIVAL", true);
    // The lock is a child of the button, so it moves and hides with it. Nothing here switches it
    // off: the button starts out with its lock showing.
    GameObject& lock = ArcadeUiKit::Child(survival.gameObject(), "IMG_Lock");
    ArcadeUiKit::Rect(lock, {0, 0.5f}, {64, 0}, {40, 40});
    auto& icon = lock.AddComponent<Image>();
    icon.shape = SpriteShape::Icon;
    icon.icon = SpriteIcon::Lock;
    icon.color = ArcadeUiKit::Magenta;
    // Without this the icon would catch taps meant for the button beneath it.
    icon.raycastTarget = false;

    ArcadeUiKit::PillButton(canvas, "BTN_Players", Centre, {-340, -270}, {300, 80}, ArcadeUiKit::Cyan, "PLAYERS", true);
    ArcadeUiKit::PillButton(canvas, "BTN_Achievements", Centre, {0, -270}, {300, 80}, ArcadeUiKit::Gold, "AWARDS",
                            true);
    ArcadeUiKit::PillButton(canvas, "BTN_Settings", Centre, {340, -270}, {300, 80}, ArcadeUiKit::TextDim, "SETTINGS",
                            true);
    ArcadeUiKit::PillButton(canvas, "BTN_Quit", {1, 1}, {-130, -74}, {180, 72}, ArcadeUiKit::TextDim, "QUIT", true);
}

}  // namespace

void BuildMainScene(Scene& scene) {
    BuildSceneTransition(scene);
    MainInstaller::InstallBindings(scene);
    MenuSceneKit::BuildBackdrop(scene);

    GameObject& canvas = MenuSceneKit::BuildCanvas(scene);
    ArcadeUiKit::Label(canvas, "TXT_Title", Centre, {0, 320}, {1200, 170}, 150, ArcadeUiKit::Text, TextAlign::Center,
                       "LUMEN");
    ArcadeUiKit::Label(canvas, "TXT_Tagline", Centre, {0, 218}, {1200, 44}, 28, ArcadeUiKit::TextDim, TextAlign::Center,
                       "STEER THE LIGHT  \xc2\xb7  DODGE THE DARK");
    BuildButtons(canvas);
    // Gets no text here, unlike the labels around it; the name is the handle for filling it in.
    ArcadeUiKit::Label(canvas, "TXT_Version", {1, 0}, {-170, 44}, {280, 40}, 24, ArcadeUiKit::TextDim,
                       TextAlign::Right);
    ArcadeUiKit::Label(canvas, "TXT_Hints", {0.5f, 0}, {0, 44}, {1000, 40}, 24, ArcadeUiKit::TextDim, TextAlign::Center,
                       "Enter  play      \xc2\xb7      Esc  quit");
    MenuSceneKit::BuildLeaveSequences(scene, canvas);
    MenuSceneKit::BuildDialogs(scene);

    scene.CreateObject("GO_MainManager").AddComponent<MainManager>();
}

}  // namespace lumen
