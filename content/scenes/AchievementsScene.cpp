/*
 * Assembles the achievements page: backdrop, title, back button, a vertical scroll list and the
 * manager. The list starts empty; BuildRow is passed to the installer as the template for its
 * rows, with ItemAchievement holding references to the parts that vary. Row layout and list
 * spacing share the constants below, so the row height is changed in one place. Decorative
 * graphics ignore raycasts so that drags reach the scroll view behind them.
 */
#include "content/scenes/AchievementsScene.h"

#include "content/prefabs/ArcadeUiKit.h"
#include "content/scenes/MenuSceneKit.h"
#include "content/scenes/SceneTransitionBuilder.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/TranslucentPanel.h"
#include "game/achievements/AchievementsInstaller.h"
#include "game/achievements/AchievementsManager.h"
#include "game/achievements/ItemAchievement.h"

namespace lumen {
namespace {

using K = ArcadeUiKit;
// Used for the row template and for the manager's pitch. Changing it also calls for a look at the
// fixed offsets in BuildRow, which do not scale with it.
constexpr float RowHeight = 132;
constexpr float RowGap = 16;

TranslucentPanel& Panel(GameObject& parent, const char* name, Vec2 anchor, Vec2 pos, Vec2 size, Vec2 pivot, Color tint,
                        float radius) {
    GameObject& go = K::Child(parent, name);
    K::Rect(go, anchor, pos, size, pivot);
    auto& panel = go.AddComponent<TranslucentPanel>();
    panel.color = tint;
    panel.params.cornerRadius = radius;
    panel.raycastTarget = false;
    return panel;
}

// Builds one row with placeholder content: the texts are blank and the icon has no picture until
// they are filled in through ItemAchievement.
void BuildRow(GameObject& root) {
    auto& rt = K::Rect(root, {0, 1}, {0, 0}, {0, RowHeight}, {0.5f, 1});
    // K::Rect is given the top left corner as anchor; moving the right anchor afterwards stretches
    // the row across the list. The width of 0 then means no difference from the parent's width,
    // and the top pivot makes the y position that of the row's upper edge.
    rt.anchorMax = {1, 1};
    auto& background = root.AddComponent<Image>();
    background.shape = SpriteShape::RoundedRect;
    background.params.cornerRadius = 28;
    background.color = {0.45f, 0.6f, 1.0f, 0.16f};
    background.raycastTarget = false;
    auto& item = root.AddComponent<ItemAchievement>();

    // A corner radius of 52 is half the 104 side, which turns the square into a disc.
    TranslucentPanel& iconBack = Panel(root, "IMG_IconBackground", {0, 0.5f}, {76, 0}, {104, 104}, {0.5f, 0.5f},
                                       K::Gold.WithAlpha(0.35f), 52);
    item.iconBackground = iconBack.SelfRef<TranslucentPanel>();
    GameObject& iconGo = K::Child(iconBack.gameObject(), "IMG_Icon");
    K::Rect(iconGo, {0.5f, 0.5f}, {0, 0}, {64, 64});
    auto& icon = iconGo.AddComponent<Image>();
    icon.raycastTarget = false;
    item.icon = icon.SelfRef<Image>();
    GameObject& lockGo = K::Child(iconBack.gameObject(), "IMG_Locked");
    // Anchored to the disc's lower right corner and moved 8 units inwards on both axes, so it
    // overlaps the icon as a badge.
    K::Rect(lockGo, {1, 0}, {-8, 8}, {40, 40});
    auto& lock = lockGo.AddComponent<Image>();
    lock.shape = SpriteShape::Icon;
    lock.icon = SpriteIcon::Lock;
    lock.color = K::TextDim;
    lock.raycastTarget = false;
    item.locked = lock.SelfRef<Image>();

    item.title = K::Label(root, "TXT_Title", {0, 1}, {470, -38}, {620, 52}, 40, K::Text, TextAlign::Left)
                     .SelfRef<TextLabel>();
    item.description = K::Label(root, "TXT_Description", {0, 1}, {470, -88}, {620, 40}, 26, K::TextDim, TextAlign::Left)
                           .SelfRef<TextLabel>();

    TranslucentPanel& barBack = Panel(root, "IMG_ProgressBackground", {1, 0.5f}, {-480, -6}, {420, 30},
                                      {0.5f, 0.5f}, K::Ink.WithAlpha(0.6f), 15);
    item.progressBackground = barBack.SelfRef<TranslucentPanel>();
    // The left anchor and left pivot hold the fill's left end in place, so changing its width
    // moves only the right end. It is built at 420, the full width of the bar behind it.
    TranslucentPanel& bar = Panel(barBack.gameObject(), "IMG_Progress", {0, 0.5f}, {0, 0}, {420, 30}, {0, 0.5f},
                                  K::Cyan.WithAlpha(0.85f), 15);
    item.progress = bar.SelfRef<TranslucentPanel>();
    item.progressText = K::Label(root, "TXT_Progress", {1, 0.5f}, {-480, 34}, {420, 40}, 28, K::Text, TextAlign::Center)
                            .SelfRef<TextLabel>();
    item.pointEarnedText = K::Label(root, "TXT_Points", {1, 0.5f}, {-130, 0}, {200, 60}, 44, K::Gold, TextAlign::Right)
                               .SelfRef<TextLabel>();
}

void BuildList(GameObject& canvas) {
    GameObject& panel = K::Child(canvas, "PNL_Achievements");
    K::Rect(panel, {0.5f, 0.5f}, {0, -30}, {1500, 800});
    K::GlowPanel(panel, K::Gold);

    GameObject& view = K::Child(panel, "Scroll View");
    RectTransform& viewRect = K::Fill(view);
    // Together the two offsets inset the view by 32 units on each side of the glowing panel.
    viewRect.SetOffsetMin({32, 32});
    viewRect.SetOffsetMax({-32, -32});
    view.AddComponent<Image>().color = Color::Clear();  // takes drags between the rows

    GameObject& content = K::Child(view, "ListContent");
    // Pinned to the top and stretched across the view, with a height of 0 because there are no
    // rows yet. The top pivot makes added height extend downwards, leaving the first row at the
    // top.
    RectTransform& contentRect = K::Rect(content, {0, 1}, {0, 0}, {0, 0}, {0.5f, 1});
    contentRect.anchorMax = {1, 1};
    auto& scroll = view.AddComponent<ScrollView>();
    scroll.content = contentRect.SelfRef<RectTransform>();
    scroll.horizontal = false;
}

}  // namespace

void BuildAchievementsScene(Scene& scene) {
    BuildSceneTransition(scene);
    AchievementsInstaller installer;
    // The row template has to be set before InstallBindings, which is called on this local
    // installer.
    installer.itemPrefab = Prefab{"Item_Achievement", BuildRow};
    installer.InstallBindings(scene);
    MenuSceneKit::BuildBackdrop(scene);

    GameObject& canvas = MenuSceneKit::BuildCanvas(scene);
    K::Label(canvas, "TXT_Title", {0.5f, 1}, {0, -72}, {800, 90}, 64, K::Text, TextAlign::Center, "AWARDS");
    K::PillButton(canvas, "BTN_Back", {0, 1}, {150, -72}, {210, 72}, K::TextDim, "BACK", true);
    BuildList(canvas);
    MenuSceneKit::BuildLeaveSequences(scene, canvas);
    MenuSceneKit::BuildDialogs(scene);

    auto& manager = scene.CreateObject("GO_AchievementsManager").AddComponent<AchievementsManager>();
    // 132 plus 16 gives a pitch of 148 units from the top of one row to the top of the next.
    manager.itemPitch = RowHeight + RowGap;
}

}  // namespace lumen
