#pragma once
// One row of the achievements screen: icon, title, description, progress bar with "3/10" or
// "Completed", and the points ("+250") once unlocked.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace lumen {

class Image;
class TextLabel;
class TranslucentPanel;
struct Achievement;

class ItemAchievement : public Component {
public:
    static constexpr const char* COMPLETED = "Completed";

    Ref<Image> locked;
    Ref<Image> icon;
    Ref<TranslucentPanel> iconBackground;
    Ref<TextLabel> title;
    Ref<TextLabel> description;
    Ref<TextLabel> progressText;
    Ref<TextLabel> pointEarnedText;
    Ref<TranslucentPanel> progress;
    Ref<TranslucentPanel> progressBackground;

    void Bind(const Achievement& achievement);
};

}  // namespace lumen
