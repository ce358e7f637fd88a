/*
 * Builds the pause, complete and fail screens with long texts and checks how they look, first by
 * layout and then by drawn pixels. Both tests loop over the screens with a new HudWorld each time
 * and rely on Open to prepare the level, show the screen and wait until it has settled. The layout
 * test measures labels and button rectangles without a graphics device. The drawing test attaches
 * a hidden window's device to the renderer and reads the finished frame back.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/sdl/DesktopPlatform.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/ui/ingame/LevelCompleteUI.h"
#include "game/ui/ingame/LevelFailUI.h"
#include "game/ui/ingame/OptionsMenu.h"
#include "tests/game/ui/ingame/HudTestWorld.h"

namespace lumen {
namespace {

using hudtest::HudWorld;

constexpr const char* FontPath = "/usr/share/fonts/truetype/quicksand/Quicksand-Medium.ttf";

// The three screens with their longest likely texts: the pause menu of a token level, the
// complete screen of a big win and the fail screen with its skip.
enum class Screen { Pause, Complete, Fail };

// Returns the root object of the requested screen, or null if it was not found, which callers must
// check. The font, level data, retries and score are set before Load because the HUD is built from
// them; the counters follow it because Load replaces LevelStates.
GameObject* Open(HudWorld& world, Screen screen) {
    world.engine.Service<FontLibrary>().defaultPath = FontPath;
    auto& m = *GameGlobalState::levels[2];
    m.questType = QuestType::CollectToken;
    // With 119 tokens taken below, the goals page has to fit "119/120".
    m.requireValue = 120;
    GameSaver::SaveLevelRetry(3);
    GameSaver::SaveLevelRetry(3);
    GameSaver::ChangeScore(9'876'543);
    world.Load(3);
    world.states->spawnerPassed = 618;
    world.states->starTaken = 24;
    world.states->questValueTaken = 119;
    switch (screen) {
        case Screen::Pause:
            world.Publish(GameEventType::PAUSE_GAME);
            world.engine.bus().Publish(ShowPopupEvent{"Options"});
            break;
        case Screen::Complete: world.Decide(true); break;
        case Screen::Fail: world.Decide(false); break;
    }
    world.engine.StepSeconds(3);  // every show and count sequence has ended
    // Indexed by the enum value, so the names must stay in the order Pause, Complete, Fail.
    const char* names[] = {"GO_OptionsMenu", "GO_LevelCompleteUI", "GO_LevelFailUI"};
    return world.hud->Find(names[static_cast<int>(screen)]);
}

const char* Name(Screen s) { return s == Screen::Pause ? "pause" : s == Screen::Complete ? "complete" : "fail"; }

// The comparisons are strict, so rectangles that merely touch do not overlap: one spanning 0 to
// 100 and another starting at 100 pass.
bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

TEST(InGameUiLookTest, TextFitsItsBoxAndButtonsDoNotOverlap) {
    // The measured sizes belong to this font, so with another one the checks would say nothing
    // about the real screens.
    if (!std::filesystem::exists(FontPath)) GTEST_SKIP() << "no Quicksand font on this machine";
    for (Screen screen : {Screen::Pause, Screen::Complete, Screen::Fail}) {
        SCOPED_TRACE(Name(screen));
        HudWorld world;
        GameObject* root = Open(world, screen);
        ASSERT_NE(root, nullptr);
        for (TextLabel* label : root->GetComponentsInChildren<TextLabel>()) {
            if (label->text.empty()) continue;
            const TextLayoutResult& layout = label->Layout();
            const Rect box = RectTransform::LocalRectOf(label->gameObject());
            // Half a unit of slack absorbs rounding in the text measurements.
            EXPECT_LE(layout.size.x, box.width + 0.5f) << label->gameObject().name << " \"" << label->text << "\"";
            EXPECT_LE(layout.size.y, box.height + 0.5f) << label->gameObject().name << " \"" << label->text << "\"";
            // Without this lower limit, a text could pass both size checks by being laid out too
            // small to read.
            EXPECT_GE(layout.fontSize, 24) << "readable: " << label->text;
        }
        std::vector<Button*> buttons = root->GetComponentsInChildren<Button>();
        for (size_t i = 0; i < buttons.size(); ++i)
            for (size_t j = i + 1; j < buttons.size(); ++j) {
                // Canvas rectangles put buttons with different parents into one coordinate space;
                // local ones could not be compared.
                const Rect a = buttons[i]->GetComponent<RectTransform>()->CanvasRect();
                const Rect b = buttons[j]->GetComponent<RectTransform>()->CanvasRect();
                if (buttons[i]->gameObject().name == "BTN_TapRestart" || buttons[j]->gameObject().name == "BTN_TapRestart")
                    continue;  // the full-screen tap area lies under everything on purpose
                EXPECT_FALSE(Overlap(a, b)) << buttons[i]->gameObject().name << " and " << buttons[j]->gameObject().name;
            }
    }
}

// Real frames through the GL device. With LUMEN_HUD_SHOTS set to a folder, each frame is also
// written there as <screen>.png for a look by eye.
TEST(InGameUiLookTest, ScreensDrawAFrostedPanelOverTheWorld) {
    for (Screen screen : {Screen::Pause, Screen::Complete, Screen::Fail}) {
        SCOPED_TRACE(Name(screen));
        HudWorld world;
        // Set before Open so that the HUD is laid out for the same 1280 by 720 that the window and
        // the render call use.
        world.engine.screen() = {1280, 720};
        DesktopOptions o;
        o.width = 1280;
        o.height = 720;
        o.hidden = true;
        o.resizable = false;
        std::string error;
        auto platform = DesktopPlatform::Create(o, &error);
        ASSERT_NE(platform, nullptr) << "No GL window could be opened (run with SDL_VIDEODRIVER=offscreen): " << error;
        Renderer& renderer = world.engine.Service<Renderer>();
        renderer.AttachDevice(platform->CreateRenderDevice());
        ASSERT_TRUE(renderer.HasGpu());
        ASSERT_NE(Open(world, screen), nullptr);
        renderer.Render(1280, 720);
        std::vector<uint8_t> rgba;
        int w = 0, h = 0;
        ASSERT_TRUE(renderer.ReadPixels(rgba, w, h));
        if (const char* dir = std::getenv("LUMEN_HUD_SHOTS")) renderer.SaveScreenshot(std::string(dir) + "/" + Name(screen) + ".png");
        // Bright text and rims inside the middle of the frame, none in the far corners (veil only).
        auto lit = [&](int x0, int y0, int x1, int y1) {
            // Counts pixels in a half-open rectangle with at least one channel above 180, so
            // coloured rims count as well as white text. With four bytes per pixel and w = 1280,
            // the pixel at x = 10, y = 2 starts at byte (2 * 1280 + 10) * 4 = 10280.
            int n = 0;
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x) {
                    const uint8_t* p = &rgba[(static_cast<size_t>(y) * w + x) * 4];
                    n += (p[0] > 180 || p[1] > 180 || p[2] > 180) ? 1 : 0;
                }
            return n;
        };
        // In a 1280 by 720 frame this region is 640 by 360, or 230,400 pixels, so fewer than one
        // in a hundred need to be bright.
        EXPECT_GT(lit(w / 4, h / 4, w * 3 / 4, h * 3 / 4), 2000) << "the panel's text and rims";
        EXPECT_EQ(lit(0, 0, 20, 20), 0) << "the veil darkens the corner";
        // `platform` is declared after `world` and is destroyed before it, so the renderer has to
        // let go of the device while its window still exists.
        renderer.DetachDevice();
    }
}

}  // namespace
}  // namespace lumen
