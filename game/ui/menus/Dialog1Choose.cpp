/*
 * Fills a dialog's texts, wires its single button and plays its show and hide sequences by child
 * name. Awake ties the click subscriptions to the component, Bind replaces them, and Show then
 * starts the display.
 */
#include "game/ui/menus/Dialog1Choose.h"

#include "engine/core/GameObject.h"
#include "engine/feedback/FeedbackSequence.h"
#include "engine/ui/TextLabel.h"
#include "game/ui/menus/DialogButtons.h"
#include "game/ui/menus/MainBlurSource.h"

namespace lumen {

void Dialog1Choose::Awake() { disposables.BindTo(*this); }

void Dialog1Choose::Start() { ApplyMainBlurSource(gameObject()); }

void Dialog1Choose::Bind(const std::string& titleText, const std::string& messageText, const std::string& positiveTxt,
                         std::function<void()> onClick) {
    if (TextLabel* l = title.Get()) l->text = titleText.empty() ? "Missing title" : titleText;
    if (TextLabel* l = message.Get()) l->text = messageText.empty() ? "Missing message" : messageText;
    if (TextLabel* l = DialogButtons::LabelOf(buttonPositive)) l->text = positiveTxt.empty() ? "Ok" : positiveTxt;
    // Clearing first keeps a second Bind from leaving two handlers on the button, which would run
    // both callbacks on one click.
    disposables.Clear();
    DialogButtons::Subscribe(buttonPositive, [this, onClick = std::move(onClick)] {
        // The callback runs before the hide sequence starts, the reverse of Dialog2Choose.
        if (onClick) onClick();
        Hide();
    }, disposables);
}

void Dialog1Choose::Show() { PlayChild("FB_Show"); }

void Dialog1Choose::Hide() { PlayChild("FB_Hide"); }

void Dialog1Choose::PlayChild(const char* name) {
    if (Transform* child = transform().Find(name))
        if (auto* fb = child->gameObject().GetComponent<FeedbackSequence>()) fb->Play();
}

}  // namespace lumen
