/*
 * Shows and hides the waiting modal by playing its feedback sequences; a missing label or sequence
 * is skipped.
 */
#include "game/ui/menus/LoadingModal.h"

#include "engine/core/GameObject.h"
#include "engine/feedback/FeedbackSequence.h"
#include "engine/ui/TextLabel.h"
#include "game/ui/menus/MainBlurSource.h"

namespace lumen {

// Fills only panels without a blur source, so one set earlier on a panel stays.
void LoadingModal::Start() { ApplyMainBlurSource(gameObject()); }

void LoadingModal::Show(const std::string& titleText) {
    if (TextLabel* l = title.Get()) l->text = titleText.empty() ? "Loading..." : titleText;
    if (FeedbackSequence* fb = showFeedbacks.Get()) fb->Play();
}

void LoadingModal::Hide() {
    if (FeedbackSequence* fb = hideFeedbacks.Get()) fb->Play();
}

}  // namespace lumen
