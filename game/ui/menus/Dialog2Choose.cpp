/*
 * Fills a dialog's texts and gives each of its two buttons a click that hides the dialog and runs
 * its own callback. Both subscriptions sit in one bag, which Awake ties to the component and Bind
 * empties before refilling, so a rebind swaps both clicks together.
 */
#include "game/ui/menus/Dialog2Choose.h"

#include "engine/core/GameObject.h"
#include "engine/feedback/FeedbackSequence.h"
#include "engine/ui/TextLabel.h"
#include "game/ui/menus/DialogButtons.h"
#include "game/ui/menus/MainBlurSource.h"

namespace lumen {

void Dialog2Choose::Awake() { disposables.BindTo(*this); }

void Dialog2Choose::Start() { ApplyMainBlurSource(gameObject()); }

void Dialog2Choose::Bind(const std::string& titleText, const std::string& messageText, const std::string& positiveTxt,
                         const std::string& negativeTxt, std::function<void()> positive,
                         std::function<void()> negative) {
    if (TextLabel* l = title.Get()) l->text = titleText.empty() ? "Missing title" : titleText;
    if (TextLabel* l = message.Get()) l->text = messageText.empty() ? "Missing message" : messageText;
    if (TextLabel* l = DialogButtons::LabelOf(buttonPositive)) l->text = positiveTxt.empty() ? "Yes" : positiveTxt;
    if (TextLabel* l = DialogButtons::LabelOf(buttonNegative)) l->text = negativeTxt.empty() ? "No" : negativeTxt;
    disposables.Clear();
    DialogButtons::Subscribe(buttonPositive, [this, positive = std::move(positive)] {
        // Hiding starts first, so whatever the callback does, such as opening another dialog,
        // happens with this one already on its way out.
        Hide();
        if (positive) positive();
    }, disposables);
    DialogButtons::Subscribe(buttonNegative, [this, negative = std::move(negative)] {
        Hide();
        if (negative) negative();
    }, disposables);
}

// A missing sequence is skipped; Show then changes nothing, as it has no other way to reveal the
// dialog.
void Dialog2Choose::Show() {
    if (FeedbackSequence* fb = showFeedbacks.Get()) fb->Play();
}

void Dialog2Choose::Hide() {
    if (FeedbackSequence* fb = hideFeedbacks.Get()) fb->Play();
}

}  // namespace lumen
