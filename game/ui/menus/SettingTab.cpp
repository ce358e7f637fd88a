/*
 * Turns tab taps into page changes: Start wires the buttons and opens page 0, and GoToPage handles
 * each request from then on. Tabs are matched to pages by the number in their object name, pages
 * by their place in pageItems, so the order of tabItems has no effect on which page opens.
 * Callbacks that run later hold Refs and look the object up again, so a destroyed tab, label or
 * page is skipped. The click listeners stay in disposables until OnDestroy.
 */
#include "game/ui/menus/SettingTab.h"

#include <charconv>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/timing/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextLabel.h"

namespace lumen {
namespace {

/// The page index a tab stands for; -1 when its name is not a whole number.
int PageOf(const GameObject& item) {
    // The whole name must parse: "2" gives 2, while "2b" stops early at the b and an empty name
    // fails, both giving -1. A name such as "-3" does parse, which is why the click handler still
    // tests for a negative index.
    int value = -1;
    const std::string& name = item.name;
    auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), value);
    return error == std::errc() && end == name.data() + name.size() ? value : -1;
}

TextLabel* LabelOf(GameObject& item) {
    if (auto* label = item.GetComponent<TextLabel>()) return label;
    return item.GetComponentInChildren<TextLabel>(true);
}

}  // namespace

void SettingTab::Start() {
    Ref<SettingTab> self = SelfRef<SettingTab>();
    for (const Ref<GameObject>& ref : tabItems) {
        GameObject* item = ref.Get();
        Button* button = item ? item->GetComponent<Button>() : nullptr;
        if (!button) continue;
        // The index is fixed here for the click, whereas GoToPage reads the name again for the
        // highlight, so a tab must keep its name after Start.
        const int index = PageOf(*item);
        const uint64_t id = button->onClick.Add([self, index] {
            if (SettingTab* t = self.Get(); t && index >= 0) t->GoToPage(index);
        });
        Ref<Button> b = button->SelfRef<Button>();
        disposables.Add(Disposable([b, id] {
            if (Button* target = b.Get()) target->onClick.Remove(id);
        }));
    }
    GoToPage(0);
}

void SettingTab::OnDestroy() { disposables.Dispose(); }

void SettingTab::Slide(Ref<ScrollView> strip, float to) {
    ScrollView* view = strip.Get();
    if (!view) return;
    engine()
        .Service<TweenManager>()
        .FloatTween(view->horizontalNormalizedPosition(), to, AnimationTime,
                    [strip](float v) {
                        if (ScrollView* s = strip.Get()) s->SetHorizontalNormalizedPosition(v);
                    })
        .SetEase(Ease::OutSine)
        .SetUnscaled()
        .SetTarget(strip);
}

void SettingTab::GoToPage(int index) {
    // A bad index leaves current_ and the visuals alone; with no pages even Start's request for
    // page 0 ends here and current_ stays -1.
    if (index < 0 || index >= static_cast<int>(pageItems.size())) return;
    current_ = index;
    // Spreads the pages over the 0 to 1 scroll range: with three pages, index 1 gives 1 / 2 = 0.5.
    // A single page stays at 0, which avoids dividing by zero.
    const float to = pageItems.size() > 1 ? static_cast<float>(index) / static_cast<float>(pageItems.size() - 1) : 0;
    Slide(tab, to);
    Slide(page, to);
    TweenManager& tweens = engine().Service<TweenManager>();
    for (const Ref<GameObject>& ref : tabItems) {
        GameObject* item = ref.Get();
        TextLabel* label = item ? LabelOf(*item) : nullptr;
        if (!label) continue;
        const bool chosen = PageOf(*item) == index;
        label->fontSize = chosen ? CHOSEN_FONT_SIZE : DIM_FONT_SIZE;
        Ref<TextLabel> l = label->SelfRef<TextLabel>();
        tweens
            .FloatTween(label->color.a, chosen ? 1.0f : DIM_ALPHA, AnimationTime,
                        [l](float a) {
                            if (TextLabel* t = l.Get()) t->color.a = a;
                        })
            .SetUnscaled()
            .SetTarget(l);
    }
    for (size_t i = 0; i < pageItems.size(); ++i) {
        GameObject* item = pageItems[i].Get();
        CanvasGroup* group = item ? item->GetComponent<CanvasGroup>() : nullptr;
        if (!group) continue;
        const bool chosen = static_cast<int>(i) == index;
        // A page faded out must not take taps or keyboard focus meant for the one shown.
        group->interactable = chosen;
        group->blocksRaycasts = chosen;
        Ref<CanvasGroup> g = group->SelfRef<CanvasGroup>();
        tweens
            .FloatTween(group->alpha, chosen ? 1.0f : 0.0f, AnimationTime,
                        [g](float a) {
                            if (CanvasGroup* c = g.Get()) c->alpha = a;
                        })
            .SetUnscaled()
            .SetTarget(g);
    }
}

}  // namespace lumen
