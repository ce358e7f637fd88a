/*
 * Builds the level list screen from code: backdrop, title, a scrolling panel for the rows, the
 * unlock button and the manager object. No row is made directly; BuildItem goes to LevelsInstaller
 * as a prefab and wires each new row's parts into its ItemLevel. The row height and gap constants
 * feed both the row's size and the manager's spacing, so the two stay in step. Bindings are
 * installed before the screen is built, and the manager is added last, when the other objects
 * exist.
 */
#include "content/scenes/LevelsScene.h"

#include "content/prefabs/ArcadeUiKit.h"
#include "content/scenes/MenuSceneKit.h"
#include "content/scenes/SceneTransitionBuilder.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/TranslucentPanel.h"
#include "game/ui/menus/ItemLevel.h"
#include "game/ui/menus/LevelsInstaller.h"
#include "game/ui/menus/LevelsManager.h"

namespace lumen {
namespace {

constexpr float ItemHeight = 96;
constexpr float ItemGap = 14;

// Both icons of a row come from here, anchored to the middle of its right edge, so a negative x
// moves them inwards. They take no raycasts, which leaves a tap on an icon to the row's button.
Image& Icon(GameObject& parent, const char* name, Vec2 pos, float size) {
    GameObject& go = ArcadeUiKit::Child(parent, name);
    ArcadeUiKit::Rect(go, {1, 0.5f}, pos, {size, size});
    auto& image = go.AddComponent<Image>();
    image.shape = SpriteShape::Icon;
    image.raycastTarget = false;
    return image;
}

void BuildItem(GameObject& root) {
    // Anchored at the top left first; moving anchorMax to the top right then stretches the row
    // over the list's full width. The zero width in the size means "nothing beyond the anchors".
    auto& rt = ArcadeUiKit::Rect(root, {0, 1}, {0, 0}, {0, ItemHeight}, {0.5f, 1});
    rt.anchorMax = {1, 1};
    auto& background = root.AddComponent<Image>();
    background.shape = SpriteShape::RoundedRect;
    background.params.cornerRadius = 24;
    background.color = {0.45f, 0.6f, 1.0f, 0.36f};
    auto& button = root.AddComponent<Button>();
    button.targetGraphic = background.SelfRef<Graphic>();
    // Tints only darken, so the resting row is the dim one and the selected row (the level the
    // player is at) shows the full colour.
    button.colors.normalColor = {1, 1, 1, 0.36f};
    // The tint multiplies the background's own alpha of 0.36: about 0.13 at rest, 0.22 highlighted
    // and the full 0.36 when selected or pressed.
    button.colors.highlightedColor = {1, 1, 1, 0.6f};
    button.colors.selectedColor = {1, 1, 1, 1};
    button.colors.pressedColor = {1, 1, 1, 1};

    auto& item = root.AddComponent<ItemLevel>();
    item.button = button.SelfRef<Button>();
    TextLabel& name = ArcadeUiKit::Label(root, "TXT_LevelName", {0, 0.5f}, {500, 0}, {920, 60}, 36, ArcadeUiKit::Text,
                                         TextAlign::Left);
    item.levelName = name.SelfRef<TextLabel>();
    TextLabel& best = ArcadeUiKit::Label(root, "TXT_Best", {1, 0.5f}, {-250, 0}, {240, 50}, 28, ArcadeUiKit::Gold,
                                         TextAlign::Right);
    item.best = best.SelfRef<TextLabel>();
    Image& status = Icon(root, "IMG_Status", {-60, 0}, 44);
    item.status = status.SelfRef<Image>();
    // The lock sits on the same spot as the status icon, so a row should show only one of the two
    // at a time.
    Image& lock = Icon(root, "IMG_Lock", {-60, 0}, 40);
    lock.icon = SpriteIcon::Lock;
    lock.color = ArcadeUiKit::TextDim.WithAlpha(0.7f);
    item.locked = lock.SelfRef<Image>();
    item.completeSprite = {SpriteShape::Icon, SpriteIcon::Check, ArcadeUiKit::Gold};
    item.unCompleteSprite = {SpriteShape::Icon, SpriteIcon::Play, ArcadeUiKit::Cyan};

    // Both feedbacks run on real time, so they play whatever the game's time scale. Each starts
    // the row slightly small and lets it spring back to exactly 1, so repeated taps leave no
    // lasting change in size.
    FeedbackSequence& click = ArcadeUiKit::Sequence(root, "FB_Click", TimeBase::Real);
    ArcadeUiKit::AddScale(click, root, 0.96f, 1.0f, 0.2f, 0, Ease::OutBack);
    item.clickFB = click.SelfRef<FeedbackSequence>();
    FeedbackSequence& locked = ArcadeUiKit::Sequence(root, "FB_Locked", TimeBase::Real);
    ArcadeUiKit::AddScale(locked, root, 0.92f, 1.0f, 0.3f, 0, Ease::OutElastic);
    item.lockedFB = locked.SelfRef<FeedbackSequence>();
}

void BuildList(GameObject& canvas) {
    GameObject& panel = ArcadeUiKit::Child(canvas, "PNL_Levels");
    ArcadeUiKit::Rect(panel, {0.5f, 0.5f}, {0, 10}, {1160, 680});
    ArcadeUiKit::GlowPanel(panel, ArcadeUiKit::Cyan);

    GameObject& view = ArcadeUiKit::Child(panel, "Scroll View");
    RectTransform& viewRect = ArcadeUiKit::Fill(view);
    // Insets of 32 on each side leave 1096 by 616 of the 1160 by 680 panel, room for about five
    // and a half rows at a pitch of 110.
    viewRect.SetOffsetMin({32, 32});
    viewRect.SetOffsetMax({-32, -32});
    view.AddComponent<Image>().color = Color::Clear();  // takes drags between the rows

    GameObject& content = ArcadeUiKit::Child(view, "List_Item");
    // The content spans the view's width and starts with no height. With the pivot on its top
    // edge, added height grows downwards and the first row stays at the top.
    RectTransform& contentRect = ArcadeUiKit::Rect(content, {0, 1}, {0, 0}, {0, 0}, {0.5f, 1});
    contentRect.anchorMax = {1, 1};
    auto& scroll = view.AddComponent<ScrollView>();
    scroll.content = contentRect.SelfRef<RectTransform>();
    scroll.horizontal = false;
}

}  // namespace

void BuildLevelsScene(Scene& scene) {
    BuildSceneTransition(scene);
    LevelsInstaller installer;
    // The prefab must be set before InstallBindings, as the installer is a local that ends with
    // this function.
    installer.itemPrefab = Prefab{"Item_Level", BuildItem};
    installer.InstallBindings(scene);
    MenuSceneKit::BuildBackdrop(scene);

    GameObject& canvas = MenuSceneKit::BuildCanvas(scene);
    ArcadeUiKit::Label(canvas, "TXT_Title", {0.5f, 1}, {0, -72}, {800, 90}, 64, ArcadeUiKit::Text, TextAlign::Center,
                       "LEVELS");
    ArcadeUiKit::PillButton(canvas, "BTN_Back", {0, 1}, {150, -72}, {210, 72}, ArcadeUiKit::TextDim, "BACK", true);
    BuildList(canvas);
    ArcadeUiKit::PillButton(canvas, "BTN_Unlock_Levels", {0.5f, 0}, {0, 76}, {600, 84}, ArcadeUiKit::Gold,
                            "UNLOCK NEXT LEVEL");
    ArcadeUiKit::Label(canvas, "TXT_Hints", {1, 0}, {-260, 44}, {460, 40}, 24, ArcadeUiKit::TextDim, TextAlign::Right,
                       "Enter  play      \xc2\xb7      Esc  back");
    MenuSceneKit::BuildLeaveSequences(scene, canvas);

    GameObject& success = scene.CreateObject("FB_Unlocked_Success");
    auto& successSeq = success.AddComponent<FeedbackSequence>();
    if (auto* group = canvas.GetComponent<CanvasGroup>()) ArcadeUiKit::AddFade(successSeq, *group, 0.6f, 1, 0.4f);
    MenuSceneKit::BuildDialogs(scene);

    auto& manager = scene.CreateObject("GO_LevelsManager").AddComponent<LevelsManager>();
    // Distance from one row's top to the next: 96 + 14 = 110. It is assigned after AddComponent
    // returns, so the manager must not rely on it while it is being added.
    manager.itemPitch = ItemHeight + ItemGap;
}

}  // namespace lumen
