/*
 * Fills an achievement row from one Achievement record in a single pass through Bind. The images,
 * labels and bar it writes to are fetched with Get and skipped when that gives null, so a row
 * lacking some parts still fills the rest. The unlocked flag picks the look: white icon, points
 * and completed text, or grey icon, lock and count. Both states are written out in full, so the
 * row can be bound again to another achievement.
 */
#include "game/achievements/ItemAchievement.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/feedback/NumberFormat.h"
#include "engine/services/AchievementsService.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/TranslucentPanel.h"
#include "game/ui/menus/MainBlurSource.h"

namespace lumen {
namespace {

/// The icon an achievement's `unlockedImage` names; a trophy-like star for unknown names.
SpriteIcon IconNamed(const std::string& name) {
    // The table is static, so it is built on the first call and reused by later rows.
    static const std::pair<const char*, SpriteIcon> icons[] = {
        {"Shield", SpriteIcon::Shield},   {"Bomb", SpriteIcon::Bomb},
        {"Clone", SpriteIcon::Clone},     {"Slow_Time", SpriteIcon::Slow_Time},
        {"Slow_Enemy", SpriteIcon::Slow_Enemy}, {"Inverse_Movement", SpriteIcon::Inverse_Movement},
        {"Clear_Enemies", SpriteIcon::Clear_Enemies}, {"Token", SpriteIcon::Token},
        {"Bounty", SpriteIcon::Bounty},   {"Hand", SpriteIcon::Hand},
        {"Pause", SpriteIcon::Pause},     {"Play", SpriteIcon::Play},
        {"Close", SpriteIcon::Close},     {"Check", SpriteIcon::Check},
        {"Lock", SpriteIcon::Lock},
    };
    // The match is exact and case-sensitive: "Bomb" is found, while "bomb" falls through to the
    // default below.
    for (const auto& [n, icon] : icons)
        if (name == n) return icon;
    return SpriteIcon::Bounty;
}

void Show(const Ref<Image>& image, bool shown) {
    // Toggles the image's whole game object, so its children go with it.
    if (Image* i = image.Get()) i->gameObject().SetActive(shown);
}

}  // namespace

void ItemAchievement::Bind(const Achievement& achievement) {
    const AchievementDefinition& d = achievement.definition;
    if (Image* i = icon.Get()) {
        i->shape = SpriteShape::Icon;
        i->icon = IconNamed(d.unlockedImage);
        i->color = achievement.unlocked ? Color::White() : Color{0.5f, 0.5f, 0.5f, 1};
    }
    if (TextLabel* t = title.Get()) t->SetText(d.title);
    if (TextLabel* t = description.Get()) t->SetText(d.description);
    if (TextLabel* t = pointEarnedText.Get()) {
        t->SetText("+" + NumberFormat::Format(d.points, "N0"));
        t->gameObject().SetActive(achievement.unlocked);
    }
    if (TranslucentPanel* bar = progress.Get()) {
        bar->fillMethod = ImageFillMethod::Horizontal;
        // The casts keep the division from truncating to 0: progress 3 of 10 gives 0.3, and 12 of
        // 10 is clamped to 1. A target of 0 or less skips the division and shows a full bar.
        bar->fillAmount =
            d.target > 0 ? std::clamp(static_cast<float>(achievement.progress) / static_cast<float>(d.target), 0.0f, 1.0f)
                         : 1.0f;
    }
    Show(locked, !achievement.unlocked);
    if (TextLabel* t = progressText.Get())
        t->SetText(achievement.unlocked ? std::string(COMPLETED)
                                        : std::to_string(achievement.progress) + "/" + std::to_string(d.target));
    ApplyMainBlurSource(iconBackground.Get());
    ApplyMainBlurSource(progress.Get());
    ApplyMainBlurSource(progressBackground.Get());
}

}  // namespace lumen
