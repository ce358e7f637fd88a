#pragma once
// One row of the level list: the level's number and name (dimmed while locked), a padlock or a
// completion mark, and a button that reports the tap.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteShape.h"

namespace lumen {

class Button;
class FeedbackSequence;
class Image;
class TextLabel;

/// The look of the status mark (this engine draws shapes, not bitmaps).
struct ItemLevelSprite {
    SpriteShape shape = SpriteShape::Icon;
    SpriteIcon icon = SpriteIcon::None;
    Color color = Color::White();
};

class ItemLevel : public Component {
public:
    /// Opacity of a locked level's name.
    static constexpr float LOCKED_NAME_ALPHA = 0.45f;
    /// The level number (1-based) this item stands for.
    int level = 0;
    ItemLevelSprite completeSprite;
    ItemLevelSprite unCompleteSprite;
    Ref<TextLabel> levelName;
    Ref<Image> status;
    Ref<Image> locked;
    /// "Best 490" on a completed level's row; empty otherwise.
    Ref<TextLabel> best;
    Ref<FeedbackSequence> lockedFB;
    Ref<FeedbackSequence> clickFB;
    /// The item's own button; this object's when empty.
    Ref<Button> button;

    /// Shows `displayName` and the state, and calls `onClick` on every tap from now on.
    void Bind(int levelNumber, const std::string& displayName, bool isLocked, bool isCompleted,
              std::function<void()> onClick);
    /// Shows a new state; the tap keeps calling the same `onClick`.
    void RefreshStatus(bool isLocked, bool isCompleted);
    /// Shows the level's best win bonus (nothing for 0 or while not completed).
    void ShowBest(int64_t bestScore);
    /// The state the item shows (and its tap follows).
    bool IsLocked() const { return isLocked_; }
    bool IsCompleted() const { return isCompleted_; }
    Button* GetButton() const;

    void OnDestroy() override;

private:
    void OnClick();

    bool isLocked_ = true;
    bool isCompleted_ = false;
    std::function<void()> onClick_;
    uint64_t listener_ = 0;
};

}  // namespace lumen
