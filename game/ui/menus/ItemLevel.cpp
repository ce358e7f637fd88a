/*
 * Shows one level's state and passes its taps on. Bind stores the callback and draws the state
 * through RefreshStatus, which can be called again later without touching the callback. The stored
 * flags then decide which feedback a tap plays and whether ShowBest has anything to show, so
 * ShowBest belongs after the state is set.
 */
#include "game/ui/menus/ItemLevel.h"

#include "engine/core/GameObject.h"
#include "engine/feedback/FeedbackSequence.h"
#include "engine/feedback/NumberFormat.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/TranslucentPanel.h"
#include "game/core/HapticHelper.h"
#include "game/ui/menus/MainBlurSource.h"

namespace lumen {

Button* ItemLevel::GetButton() const {
    if (Button* b = button.Get()) return b;
    return const_cast<ItemLevel*>(this)->gameObject().GetComponent<Button>();
}

void ItemLevel::Bind(int levelNumber, const std::string& displayName, bool isLocked, bool isCompleted,
                     std::function<void()> onClick) {
    level = levelNumber;
    if (TextLabel* label = levelName.Get()) label->SetText(displayName);
    RefreshStatus(isLocked, isCompleted);
    onClick_ = std::move(onClick);
    // A nonzero listener_ means the button is already wired. A later Bind just replaces onClick_,
    // which the existing listener reads at tap time, so a tap is reported once.
    if (Button* b = GetButton(); b && listener_ == 0) {
        Ref<ItemLevel> self = SelfRef<ItemLevel>();
        listener_ = b->onClick.Add([self] {
            if (ItemLevel* item = self.Get()) item->OnClick();
        });
    }
    ApplyMainBlurSource(gameObject());
}

void ItemLevel::RefreshStatus(bool isLocked, bool isCompleted) {
    // The tap follows the state shown: a level unlocked while the list is open plays as open.
    isLocked_ = isLocked;
    isCompleted_ = isCompleted;
    if (Image* lock = locked.Get()) lock->gameObject().SetActive(isLocked);
    // A shut level reads as shut at a glance, not only by its small padlock.
    if (TextLabel* label = levelName.Get()) label->color.a = isLocked ? LOCKED_NAME_ALPHA : 1.0f;
    if (Image* mark = status.Get()) {
        // The mark and the padlock exclude each other: a locked level hides the mark even if it is
        // completed.
        mark->gameObject().SetActive(!isLocked);
        const ItemLevelSprite& look = isCompleted ? completeSprite : unCompleteSprite;
        mark->shape = look.shape;
        mark->icon = look.icon;
        mark->color = look.color;
    }
}

void ItemLevel::ShowBest(int64_t bestScore) {
    TextLabel* label = best.Get();
    if (!label) return;
    // A completed level with 490 reads "Best 490"; with 0, or while not completed, the text is
    // cleared so that a reused row keeps no old score.
    label->SetText(isCompleted_ && bestScore > 0 ? "Best " + NumberFormat::Format(bestScore, "N0") : std::string());
}

void ItemLevel::OnClick() {
    if (isLocked_) {
        HapticHelper::PlayPreset(HapticPreset::Failure);
        if (FeedbackSequence* fb = lockedFB.Get()) fb->Play();
    } else if (FeedbackSequence* fb = clickFB.Get()) {
        fb->Play();
    }
    // Runs for locked levels too; the owner of the callback has to decide what a locked tap does.
    if (onClick_) onClick_();
}

void ItemLevel::OnDestroy() {
    if (Button* b = button.Get(); b && listener_ != 0) b->onClick.Remove(listener_);
    listener_ = 0;
}

}  // namespace lumen
