#pragma once
// One card of the skin list: the style's preview, name and description, a marker on the
// selected style, and a button that reports the tap.
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace lumen {

class Button;
class GameObject;
class TextLabel;
struct SkinItemModel;

class ItemPlayer : public Component {
public:
    std::shared_ptr<SkinItemModel> skin;
    /// Holds the preview: the skin's `logo` template is built inside it.
    Ref<GameObject> logo;
    Ref<TextLabel> displayName;
    Ref<TextLabel> description;
    /// The card's button; this object's when empty.
    Ref<Button> select;
    /// Shown on the selected style's card.
    Ref<GameObject> selected;

    /// Shows `skin` and calls `onSelect` on every tap from now on.
    void Bind(std::shared_ptr<SkinItemModel> model, std::function<void()> onSelect);
    /// Every style is unlocked; the marker shows exactly when `selecting`.
    void UpdateStatus(bool unlocked, bool selecting);
    Button* GetButton() const;

    void Start() override;
    void OnDestroy() override;

private:
    std::function<void()> onSelect_;
    uint64_t listener_ = 0;
};

}  // namespace lumen
