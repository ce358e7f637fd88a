#pragma once
// The level start card: on SHOW_LEVEL_START_INFO it shows the quest, its target, the level
// number and description, with one badge per mode the level uses.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace lumen {

class FeedbackSequence;
class GameObject;
class TextLabel;
struct LevelDataModel;

class LevelShowup : public Component {
public:
    Ref<FeedbackSequence> showFeedback;  ///< may be absent
    std::shared_ptr<LevelDataModel> levelDataModel;
    Ref<TextLabel> levelType, levelTitle, levelDescription, levelTime;
    Ref<GameObject> mdSurvive, mdCollect, mdSafeZone, mdTheme, mdArenaBigger, mdArenaSmaller, mdTimelord;

    /// Each badge active exactly when the level has its mode.
    void BindLevelSettingDetail();
    /// Fills the labels and plays the show sequence.
    void ShowInfo();
    /// Puts the quest's name and its target side by side, the pair centred on the card.
    void CentreQuestLine();

    void Inject(Container& container) override;
    void Awake() override;
    void Start() override;
};

}  // namespace lumen
