/*
 * Lays out the credits page and writes its whole reveal into one real-time sequence. BuildCredits
 * adds the objects transparent and appends their fades with growing delays, so the timing follows
 * from the order of the lines and looks. The sequence starts by itself through PlayOnStart and is
 * also handed to the installer before the manager is created.
 */
#include "content/scenes/EndingScene.h"

#include "content/prefabs/ArcadeUiKit.h"
#include "content/prefabs/SkinLooks.h"
#include "content/scenes/MenuSceneKit.h"
#include "content/scenes/SceneTransitionBuilder.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/feedback/PlayOnStart.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/ui/menus/EndingInstaller.h"
#include "game/ui/menus/EndingManager.h"

namespace lumen {
namespace {

using K = ArcadeUiKit;
constexpr Vec2 Centre{0.5f, 0.5f};

struct CreditLine {
    const char* text;
    float y;
    float size;
    Color color;
};

// Each line fades in after the one before, then the styles rise around the title.
void BuildCredits(Scene& scene, GameObject& canvas, FeedbackSequence& show) {
    const CreditLine lines[] = {
        {"LUMEN", 300, 150, K::Text},
        {"Steer the light. Dodge the dark.", 180, 40, K::Cyan},
        {"Design, code, sound and light", 40, 30, K::TextDim},
        {"the Lumen team", -10, 46, K::Text},
        {"Every sound and every tune is made by the game as it starts.", -110, 28, K::TextDim},
        {"Thank you for playing.", -230, 44, K::Gold},
    };
    // Running start time for the fades. The six lines start at 0.3, 0.8 and so on up to 2.8 s; the
    // loop leaves it at 3.3 s, which is when the first style appears. Adding a line therefore
    // moves the styles back by half a second.
    float delay = 0.3f;
    for (const CreditLine& line : lines) {
        GameObject& go = K::Child(canvas, "TXT_Credit");
        K::Rect(go, Centre, {0, line.y}, {1600, line.size * 1.4f});
        auto& group = go.AddComponent<CanvasGroup>();
        group.alpha = 0;
        K::Label(go, "TXT_Line", Centre, {0, 0}, {1600, line.size * 1.4f}, line.size, line.color, TextAlign::Center,
                 line.text);
        K::AddFade(show, group, 0, 1, 0.8f, delay);
        delay += 0.5f;
    }

    // The styles of the game in a shallow arc under the credits, each the skin list's own preview.
    const auto& looks = ShippedSkinLooks();
    const int n = static_cast<int>(looks.size());
    for (int i = 0; i < n; ++i) {
        const Prefab* logo = scene.engine().resources().GetPrefab(looks[static_cast<size_t>(i)].LogoPath());
        // A look without a registered preview is skipped, but its index still counts, so its place
        // in the arc and its turn in the timing stay empty.
        if (!logo) continue;
        // Takes the middle of each of n equal slices, so the row is centred for any n. With 8
        // looks t runs from -0.875 to 0.875: the outer slots lie at x ±665 and y about -362, the
        // inner ones at x ±95 and y about -399.
        const float t = (static_cast<float>(i) + 0.5f) / static_cast<float>(n) * 2 - 1;  // -1 .. 1
        GameObject& slot = K::Child(canvas, "IMG_Style");
        K::Rect(slot, Centre, {760 * t, -400 + 50 * t * t}, {110, 110});
        auto& group = slot.AddComponent<CanvasGroup>();
        group.alpha = 0;
        // The preview fills its parent, so the slot sets its size, and fading or scaling the slot
        // carries all its layers along.
        scene.Instantiate(*logo, &slot);
        K::AddFade(show, group, 0, 1, 0.6f, delay + 0.12f * static_cast<float>(i));
        K::AddScale(show, slot, 0.4f, 1, 0.6f, delay + 0.12f * static_cast<float>(i));
    }
}

}  // namespace

void BuildEndingScene(Scene& scene) {
    BuildSceneTransition(scene);
    MenuSceneKit::BuildBackdrop(scene);
    GameObject& canvas = MenuSceneKit::BuildCanvas(scene);
    // Created ahead of the credits because BuildCredits appends its steps to it.
    FeedbackSequence& show = K::Sequence(canvas, "FB_Show", TimeBase::Real);
    BuildCredits(scene, canvas, show);
    show.gameObject().AddComponent<PlayOnStart>();
    K::Label(canvas, "TXT_Hints", {0.5f, 0}, {0, 44}, {1000, 40}, 24, K::TextDim, TextAlign::Center, "Esc  back");

    EndingInstaller installer;
    // A plain pointer to the sequence in the scene; it must be set before InstallBindings runs.
    installer.showFeedback = &show;
    installer.InstallBindings(scene);
    scene.CreateObject("GO_EndingManager").AddComponent<EndingManager>();
}

}  // namespace lumen
