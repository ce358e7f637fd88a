/*
 * Lays out the settings menu as a tree of UI objects and leaves its behaviour to the components it
 * attaches. BuildSettingsScene sets up the transition, bindings and backdrop, then the canvas with
 * its title and back button, then the tabs and pages, and last the manager. The SettingTab
 * component has to exist before BuildPages runs, because Strip writes the two scroll views into it
 * and the tab and page objects are appended to its lists. Pages lie side by side in one wide
 * strip, and their rows are placed by index through RowY.
 */
#include "content/scenes/SettingsScene.h"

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
#include "game/ui/menus/ItemControllerSetting.h"
#include "game/ui/menus/ItemSetting.h"
#include "game/ui/menus/SettingTab.h"
#include "game/ui/menus/SettingsInstaller.h"
#include "game/ui/menus/SettingsManager.h"

namespace lumen {
namespace {

constexpr Vec2 Centre{0.5f, 0.5f};
constexpr Vec2 PageSize{1200, 560};
constexpr Vec2 RowSize{760, 96};
// Rows are 96 high, so this pitch leaves 26 units between neighbours.
constexpr float RowPitch = 122;

using K = ArcadeUiKit;

/// A horizontal strip: a scroll view named `name` under `parent` with a content of `pages`
/// times its width; returns the content.
GameObject& Strip(GameObject& parent, const char* name, Vec2 pos, Vec2 size, int pages, Ref<ScrollView>& out) {
    GameObject& view = K::Child(parent, name);
    K::Rect(view, Centre, pos, size);
    GameObject& content = K::Child(view, "Content");
    // Anchor and pivot both sit at the left middle, so the content starts flush with the view's
    // left edge and extends to the right. Two pages of 1200 give a width of 2400, half of which
    // fits the view at a time.
    RectTransform& rt = K::Rect(content, {0, 0.5f}, {0, 0}, {size.x * static_cast<float>(pages), size.y}, {0, 0.5f});
    auto& scroll = view.AddComponent<ScrollView>();
    scroll.content = rt.SelfRef<RectTransform>();
    scroll.vertical = false;
    out = scroll.SelfRef<ScrollView>();
    return content;
}

// Index 0 is the game page and any other index the about page. The half-page offset puts them at x
// 600 and 1800 from the strip's left edge, which lines up with a view 1200 wide.
GameObject& Page(GameObject& strip, int index) {
    GameObject& page = K::Child(strip, index == 0 ? "PG_Game" : "PG_About");
    K::Rect(page, {0, 0.5f}, {PageSize.x * (static_cast<float>(index) + 0.5f), 0}, PageSize);
    page.AddComponent<CanvasGroup>();
    return page;
}

// Counts down from the top of the page: rows 0 to 3 land at 210, 88, -34 and -156 around the
// page's middle.
float RowY(int row) { return PageSize.y * 0.5f - 70 - RowPitch * static_cast<float>(row); }

/// A row with a caption on the left and an on/off icon on the right; the whole row is the button.
void SwitchRow(GameObject& page, const char* name, int row, const char* caption, SpriteIcon onIcon) {
    // The built-in caption stays empty because the row adds its own left-aligned label below.
    Button& button = K::PillButton(page, name, {0.5f, 0.5f}, {0, RowY(row)}, RowSize, K::Cyan, "", true);
    GameObject& go = button.gameObject();
    K::Label(go, "TXT_Caption", {0, 0.5f}, {250, 0}, {420, 60}, 40, K::Text, TextAlign::Left, caption);
    GameObject& iconGo = K::Child(go, "IMG_State");
    K::Rect(iconGo, {1, 0.5f}, {-70, 0}, {56, 56});
    auto& icon = iconGo.AddComponent<Image>();
    // Taking no raycasts, the icon leaves presses on it to the row's button.
    icon.raycastTarget = false;
    auto& item = go.AddComponent<ItemSetting>();
    item.activeSprite = {SpriteShape::Icon, onIcon, K::Cyan};
    item.inactiveSprite = {SpriteShape::Icon, SpriteIcon::Close, K::TextDim.WithAlpha(0.55f)};
    item.target = icon.SelfRef<Image>();
}

void ControllerRow(GameObject& page, int row) {
    Button& button = K::PillButton(page, "BTN_Controller", {0.5f, 0.5f}, {0, RowY(row)}, RowSize, K::Cyan, "", true);
    GameObject& go = button.gameObject();
    K::Label(go, "TXT_Caption", {0, 0.5f}, {250, 0}, {420, 60}, 40, K::Text, TextAlign::Left, "Joystick");
    TextLabel& state = K::Label(go, "TXT_State", {1, 0.5f}, {-170, 0}, {300, 60}, 36, K::Cyan, TextAlign::Right);
    auto& item = go.AddComponent<ItemControllerSetting>();
    item.active = "RIGHT THUMB";  // stored 2: the stick rests on the lower right
    item.inactive = "LEFT THUMB";
    item.target = state.SelfRef<TextLabel>();
}

void BuildPages(GameObject& canvas, SettingTab& tab) {
    GameObject& panel = K::Child(canvas, "PNL_Settings");
    // Margins of 40 at the sides and 20 above and below remain around the page strip.
    K::Rect(panel, Centre, {0, -60}, {PageSize.x + 80, PageSize.y + 40});
    K::GlowPanel(panel, K::Cyan);

    GameObject& tabs = Strip(canvas, "Scroll_Tabs", {0, 300}, {760, 110}, 1, tab.tab);
    const char* captions[] = {"GAME", "ABOUT"};
    for (int i = 0; i < 2; ++i) {
        GameObject& item = K::Child(tabs, i == 0 ? "0" : "1");
        // Splits the 760-wide strip into halves of 380 with their middles at 190 and 570; tabs 360
        // wide leave a gap of 20.
        K::Rect(item, {0, 0.5f}, {190.0f + 380.0f * static_cast<float>(i), 0}, {360, 100});
        auto& hit = item.AddComponent<Image>();
        // Invisible, yet still the graphic the button uses as its target.
        hit.color = Color::Clear();
        auto& button = item.AddComponent<Button>();
        button.targetGraphic = hit.SelfRef<Graphic>();
        K::Label(item, "TXT_Tab", Centre, {0, 0}, {360, 100}, SettingTab::DIM_FONT_SIZE, K::Text, TextAlign::Center,
                 captions[i]);
        // Tabs and pages are matched by position in their lists, so both must be filled in the
        // same order: game first, about second.
        tab.tabItems.push_back(item.ref());
    }

    GameObject& pages = Strip(panel, "Scroll_Pages", {0, 0}, PageSize, 2, tab.page);
    GameObject& game = Page(pages, 0);
    SwitchRow(game, "BTN_Sound", 0, "Sound", SpriteIcon::Check);
    SwitchRow(game, "BTN_Music", 1, "Music", SpriteIcon::Check);
    SwitchRow(game, "BTN_Vibration", 2, "Vibration", SpriteIcon::Check);
    ControllerRow(game, 3);
    tab.pageItems.push_back(game.ref());

    GameObject& about = Page(pages, 1);
    K::PillButton(about, "BTN_About", Centre, {0, RowY(0)}, RowSize, K::Cyan, "ABOUT LUMEN", true);
    K::PillButton(about, "BTN_Privacy", Centre, {0, RowY(1)}, RowSize, K::Cyan, "PRIVACY POLICY", true);
    K::PillButton(about, "BTN_Reset", Centre, {0, RowY(3)}, RowSize, K::Magenta, "RESET PROGRESS", true);
    // The note takes row 2, directly above the reset button in row 3, so the warning is read
    // before the press.
    K::Label(about, "TXT_ResetNote", Centre, {0, RowY(2)}, {900, 60}, 26, K::TextDim, TextAlign::Center,
             "A reset clears levels, score, styles and awards.");
    tab.pageItems.push_back(about.ref());
}

}  // namespace

void BuildSettingsScene(Scene& scene) {
    BuildSceneTransition(scene);
    SettingsInstaller::InstallBindings(scene);
    MenuSceneKit::BuildBackdrop(scene);

    GameObject& canvas = MenuSceneKit::BuildCanvas(scene);
    K::Label(canvas, "TXT_Title", {0.5f, 1}, {0, -72}, {800, 90}, 64, K::Text, TextAlign::Center, "SETTINGS");
    K::PillButton(canvas, "BTN_Back", {0, 1}, {150, -72}, {210, 72}, K::TextDim, "BACK", true);
    // A reference to this component is handed on, and BuildPages fills it in place.
    auto& tab = scene.CreateObject("GO_SettingTab").AddComponent<SettingTab>();
    BuildPages(canvas, tab);
    K::Label(canvas, "TXT_Hints", {0.5f, 0}, {0, 44}, {1000, 40}, 24, K::TextDim, TextAlign::Center,
             "Changes are saved at once      \xc2\xb7      Esc  back");
    MenuSceneKit::BuildLeaveSequences(scene, canvas);
    MenuSceneKit::BuildDialogs(scene);

    scene.CreateObject("GO_SettingsManager").AddComponent<SettingsManager>();
}

}  // namespace lumen
