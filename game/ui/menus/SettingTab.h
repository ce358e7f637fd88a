#pragma once
// A two-page pager: a tab strip of labelled buttons over a strip of pages. Choosing a tab
// slides both strips to it, brightens and enlarges its label, dims the others, and fades its
// page in and the others out (on real time, so it works while the game is paused).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/timing/DisposableBag.h"

namespace lumen {

class CanvasGroup;
class GameObject;
class ScrollView;

class SettingTab : public Component {
public:
    static constexpr float DIM_ALPHA = 0.25f;
    static constexpr float DIM_FONT_SIZE = 58;
    static constexpr float CHOSEN_FONT_SIZE = 76;

    float AnimationTime = 0.2f;
    /// Each has a Button and a TextLabel (on itself or a child); its name is its page index.
    std::vector<Ref<GameObject>> tabItems;
    /// Each has a CanvasGroup, in page order.
    std::vector<Ref<GameObject>> pageItems;
    Ref<ScrollView> tab;
    Ref<ScrollView> page;
    DisposableBag disposables;

    void GoToPage(int index);
    /// The page last asked for.
    int CurrentPage() const { return current_; }

    void Start() override;
    void OnDestroy() override;

private:
    void Slide(Ref<ScrollView> strip, float to);
    int current_ = -1;
};

}  // namespace lumen
