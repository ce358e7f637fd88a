#pragma once
// The one-button dialog. Its template has two children "FB_Show" and "FB_Hide", each with a
// feedback sequence; the hide sequence takes the dialog off the screen (and destroys it).
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/timing/DisposableBag.h"

namespace lumen {

class Button;
class TextLabel;

class Dialog1Choose : public Component {
public:
    Ref<TextLabel> title;
    Ref<TextLabel> message;
    Ref<Button> buttonPositive;  ///< carries a text label among its descendants
    DisposableBag disposables;

    /// Sets the texts ("" falls back to "Missing title", "Missing message", "Ok") and makes a
    /// click run `onClick` (may be empty), then Hide(). Replaces an earlier Bind's click.
    void Bind(const std::string& title, const std::string& message, const std::string& positiveTxt,
              std::function<void()> onClick);
    /// Plays the "FB_Show" child's sequence.
    void Show();
    /// Plays the "FB_Hide" child's sequence.
    void Hide();

    void Awake() override;
    void Start() override;

private:
    void PlayChild(const char* name);
};

}  // namespace lumen
