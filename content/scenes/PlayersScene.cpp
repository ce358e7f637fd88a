/*
 * Builds the player-style screen: a panel of cards that scrolls sideways, with title, back button
 * and hint. BuildCard is handed to SkinsInstaller as a prefab and wires each new card's parts into
 * its ItemPlayer; no card is created directly here. CardSize and CardGap set both the card's own
 * size and the spacing given to the manager. Bindings are installed first and SkinsManager is
 * added last, after the list it works with.
 */
#include "content/scenes/PlayersScene.h"

#include "content/prefabs/ArcadeUiKit.h"
#include "content/scenes/MenuSceneKit.h"
#include "content/scenes/SceneTransitionBuilder.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextLabel.h"
#include "game/ui/menus/ItemPlayer.h"
#include "game/ui/menus/SkinsInstaller.h"
#include "game/ui/menus/SkinsManager.h"

namespace lumen {
namespace {

constexpr Vec2 CardSize{380, 560};
constexpr float CardGap = 36;

void BuildCard(GameObject& root) {
    // Anchor and pivot both sit at the middle of the left edge, so a card's x position is simply
    // where its left side starts.
    ArcadeUiKit::Rect(root, {0, 0.5f}, {0, 0}, CardSize, {0, 0.5f});
    auto& background = root.AddComponent<Image>();
    background.shape = SpriteShape::RoundedRect;
    background.params.cornerRadius = 36;
    background.color = {0.45f, 0.6f, 1.0f, 0.22f};
    auto& button = root.AddComponent<Button>();
    button.targetGraphic = background.SelfRef<Graphic>();
    // Multiplied with the background's alpha of 0.22, this gives about 0.13 at rest and the full
    // 0.22 once selected.
    button.colors.normalColor = {1, 1, 1, 0.6f};
    button.colors.highlightedColor = {1, 1, 1, 0.85f};
    button.colors.selectedColor = {1, 1, 1, 1};
    button.colors.pressedColor = {1, 1, 1, 1};
    auto& item = root.AddComponent<ItemPlayer>();
    item.select = button.SelfRef<Button>();

    // Rim and caption hang under one object, so switching that object on or off shows or hides the
    // whole selection mark.
    GameObject& marker = ArcadeUiKit::Child(root, "GO_Selected");
    ArcadeUiKit::Fill(marker);
    auto& rim = marker.AddComponent<Image>();
    rim.shape = SpriteShape::RoundedRect;
    rim.params.cornerRadius = 36;
    rim.params.thickness = 6;
    rim.color = ArcadeUiKit::Gold;
    // The rim covers the entire card; as a raycast target it would take the taps meant for the
    // card's button.
    rim.raycastTarget = false;
    ArcadeUiKit::Label(marker, "TXT_Selected", {0.5f, 0}, {0, 46}, {320, 44}, 28, ArcadeUiKit::Gold, TextAlign::Center,
                       "SELECTED");
    item.selected = marker.ref();

    GameObject& logo = ArcadeUiKit::Child(root, "IMG_Logo");
    ArcadeUiKit::Rect(logo, {0.5f, 1}, {0, -150}, {230, 230});
    // ItemPlayer gets the object itself, not an Image: the logo is an empty, sized frame at this
    // point.
    item.logo = logo.ref();
    TextLabel& name = ArcadeUiKit::Label(root, "TXT_Name", {0.5f, 1}, {0, -305}, {340, 60}, 44, ArcadeUiKit::Text,
                                         TextAlign::Center);
    item.displayName = name.SelfRef<TextLabel>();
    TextLabel& description = ArcadeUiKit::Label(root, "TXT_Description", {0.5f, 1}, {0, -385}, {320, 100}, 26,
                                                ArcadeUiKit::TextDim, TextAlign::Center);
    item.description = description.SelfRef<TextLabel>();
}

void BuildList(GameObject& canvas) {
    GameObject& panel = ArcadeUiKit::Child(canvas, "PNL_Players");
    ArcadeUiKit::Rect(panel, {0.5f, 0.5f}, {0, -10}, {1760, 680});
    ArcadeUiKit::GlowPanel(panel, ArcadeUiKit::Cyan);

    GameObject& view = ArcadeUiKit::Child(panel, "Scroll View");
    RectTransform& viewRect = ArcadeUiKit::Fill(view);
    // Insets of 40 leave 1680 by 600. Four cards need 4 * 380 + 3 * 36 = 1628, so four fit side by
    // side, and a height of 560 leaves 20 above and below.
    viewRect.SetOffsetMin({40, 40});
    viewRect.SetOffsetMax({-40, -40});
    view.AddComponent<Image>().color = Color::Clear();  // takes drags between the cards

    // Named through the installer's constant, so a rename there carries over to this object.
    GameObject& content = ArcadeUiKit::Child(view, SkinsInstaller::LIST_VIEW_ID);
    RectTransform& contentRect = ArcadeUiKit::Rect(content, {0, 0}, {0, 0}, {0, 0}, {0, 0.5f});
    contentRect.anchorMin = {0, 0};
    // Stretched over the view's height but with no width yet. The pivot on the left edge makes
    // added width grow to the right, which keeps the first card in place.
    contentRect.anchorMax = {0, 1};
    auto& scroll = view.AddComponent<ScrollView>();
    scroll.content = contentRect.SelfRef<RectTransform>();
    scroll.vertical = false;
}

}  // namespace

void BuildPlayersScene(Scene& scene) {
    BuildSceneTransition(scene);
    SkinsInstaller installer;
    installer.itemPrefab = Prefab{"Item_Player", BuildCard};
    installer.InstallBindings(scene);
    MenuSceneKit::BuildBackdrop(scene);

    GameObject& canvas = MenuSceneKit::BuildCanvas(scene);
    ArcadeUiKit::Label(canvas, "TXT_Title", {0.5f, 1}, {0, -72}, {800, 90}, 64, ArcadeUiKit::Text, TextAlign::Center,
                       "PLAYERS");
    ArcadeUiKit::PillButton(canvas, "BTN_Back", {0, 1}, {150, -72}, {210, 72}, ArcadeUiKit::TextDim, "BACK", true);
    BuildList(canvas);
    ArcadeUiKit::Label(canvas, "TXT_Hints", {0.5f, 0}, {0, 44}, {1000, 40}, 24, ArcadeUiKit::TextDim, TextAlign::Center,
                       "Tap a style to fly it      \xc2\xb7      Esc  back");
    MenuSceneKit::BuildLeaveSequences(scene, canvas);
    MenuSceneKit::BuildDialogs(scene);

    auto& manager = scene.CreateObject("GO_SkinsManager").AddComponent<SkinsManager>();
    // From one card's left side to the next: 380 + 36 = 416.
    manager.itemPitch = CardSize.x + CardGap;
}

}  // namespace lumen
