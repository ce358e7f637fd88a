// Every screen on every shape, from a 4:3 tablet to a 21:9 phone and a phone held upright:
// what can be pressed lies wholly on the screen and nothing pressable covers another.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/ScrollView.h"
#include "engine/ui/UiFocusNavigator.h"
#include "engine/ui/UiFrame.h"
#include "game/core/GameEvents.h"
#include "game/ui/ingame/LevelFailUI.h"
#include "game/ui/menus/LevelsManager.h"
#include "scenario/AppScenario.h"

namespace lumen {
namespace {

struct ScreenShape {
    const char* name;
    int width, height;
};
const ScreenShape Shapes[] = {
    {"4:3", 1024, 768}, {"16:9", 1280, 720}, {"19.5:9", 1280, 590}, {"21:9", 1260, 540}, {"portrait", 590, 1280},
};

/// What the probe found on one screen.
struct Element {
    std::string name;
    Rect screen;
    bool fillsScreen;  ///< "tap anywhere": overlaps everything on purpose
};

class LayoutScenario : public AppScenario {
public:
    using AppScenario::engine;  // the screens' openers below drive it from outside
    using AppScenario::scene;
    /// Each screen size starts from a fresh data folder.
    void BootFresh(int level) {
        app.reset();
        std::filesystem::remove_all(dataDir);
        Boot(5, level);
    }

    /// The buttons a pointer can press now, and a few things drawn for the eye that buttons
    /// must not sit on (the joystick at rest, the clock).
    std::vector<Element> Probe() {
        UiFrame frame;
        frame.Build(engine());
        const float w = static_cast<float>(engine().screen().width), h = static_cast<float>(engine().screen().height);
        std::vector<Element> out;
        for (int i = 0; i < static_cast<int>(frame.Nodes().size()); ++i) {
            const UiNode& n = frame.Nodes()[i];
            auto* b = n.object->GetComponent<Button>();
            if (!b || !b->isActiveAndEnabled() || !b->IsInteractable() || !UiFocusNavigator::Reachable(frame, i))
                continue;
            if (n.clipped) continue;  // rows of a scroll view: the viewport is what must fit
            const Rect r = UiFocusNavigator::ScreenRect(frame, i);
            out.push_back({n.object->name, r, r.width >= w * 0.95f && r.height >= h * 0.95f});
        }
        for (const char* name : {"IMG_Joystick_Background", "TXT_Countdown", "GO_ScoreUI", "Coming soon"}) {
            GameObject* go = scene().Find(name);
            const int i = go ? frame.IndexOf(*go) : -1;
            if (i >= 0 && frame.Nodes()[i].alpha > 0.01f)
                out.push_back({name, UiFocusNavigator::ScreenRect(frame, i), false});
        }
        for (ScrollView* s : scene().FindObjectsOfType<ScrollView>())
            if (int i = frame.IndexOf(s->gameObject()); i >= 0)
                out.push_back({s->gameObject().name, UiFocusNavigator::ScreenRect(frame, i), false});
        return out;
    }
    static bool Overlap(const Rect& a, const Rect& b) {
        const float slack = 1;  // touching edges are fine
        return a.x + slack < b.x + b.width && b.x + slack < a.x + a.width && a.y + slack < b.y + b.height &&
               b.y + slack < a.y + a.height;
    }
    void Check(const std::string& screen) {
        const std::vector<Element> elements = Probe();
        EXPECT_FALSE(elements.empty()) << screen << ": nothing to press";
        const float w = static_cast<float>(engine().screen().width), h = static_cast<float>(engine().screen().height);
        for (size_t i = 0; i < elements.size(); ++i) {
            const Element& e = elements[i];
            if (e.name.find("Scroll") != std::string::npos) {
                // A list may run under the screen's edge only where it scrolls; its viewport must show.
                EXPECT_GT(e.screen.height, 0) << screen << ": " << e.name;
                continue;
            }
            EXPECT_TRUE(e.screen.x >= -0.5f && e.screen.y >= -0.5f && e.screen.x + e.screen.width <= w + 0.5f &&
                        e.screen.y + e.screen.height <= h + 0.5f)
                << screen << ": " << e.name << " leaves the screen (" << e.screen.x << ", " << e.screen.y << ", "
                << e.screen.width << " x " << e.screen.height << ")";
            for (size_t j = i + 1; j < elements.size(); ++j) {
                const Element& o = elements[j];
                if (e.fillsScreen || o.fillsScreen) continue;
                EXPECT_FALSE(Overlap(e.screen, o.screen)) << screen << ": " << e.name << " overlaps " << o.name;
            }
        }
    }
    /// Presses `button` by code (a tip answers it) and lets the tip show.
    void PressAndSettle(const std::string& button) {
        scene().Find(button)->GetComponent<Button>()->Submit();
        engine().StepSeconds(0.5f);
    }
    void OpenAndSettle(const std::string& name) {
        ASSERT_TRUE(engine().scenes().LoadSceneNow(name));
        engine().StepSeconds(0.8f);
    }
};

TEST_F(LayoutScenario, EveryScreenFitsEveryShape) {
    struct Screen {
        const char* name;
        int level;  ///< booted with --level N (0: menus)
        std::function<void(LayoutScenario&)> open;
    };
    const Screen screens[] = {
        {"main menu", 0, [](LayoutScenario& t) { t.OpenAndSettle("Main"); }},
        {"quit dialog", 0,
         [](LayoutScenario& t) {
             t.OpenAndSettle("Main");
             t.engine().input().PushKey({"Escape", true});
             t.engine().StepSeconds(0.6f);
         }},
        {"main menu with a tip", 0,
         [](LayoutScenario& t) {
             t.OpenAndSettle("Main");
             t.PressAndSettle("BTN_Players");
         }},
        {"level list", 0,
         [](LayoutScenario& t) {
             t.OpenAndSettle("Levels");
             t.engine().StepSeconds(1.5f);
         }},
        {"level", 1,
         [](LayoutScenario& t) {
             t.OpenAndSettle("Level");
             t.engine().StepSeconds(3);
         }},
        {"pause menu", 1,
         [](LayoutScenario& t) {
             t.OpenAndSettle("Level");
             t.engine().StepSeconds(3);
             t.engine().input().PushKey({"Escape", true});
             t.engine().StepSeconds(0.6f);
         }},
        {"fail card", 1,
         [](LayoutScenario& t) {
             t.OpenAndSettle("Level");
             for (int i = 0; i < 60 * 30 && !t.scene().FindObjectOfType<LevelFailUI>(); ++i) t.engine().Step();
             t.engine().StepSeconds(1);
         }},
    };
    for (const Screen& s : screens) {
        for (const ScreenShape& shape : Shapes) {
            const std::string where = std::string(s.name) + " at " + shape.name;
            SCOPED_TRACE(where);
            BootFresh(s.level);
            engine().screen() = {shape.width, shape.height};
            s.open(*this);
            Check(where);
        }
    }
}

}  // namespace
}  // namespace lumen
