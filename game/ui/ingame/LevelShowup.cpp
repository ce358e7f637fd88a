#include "game/ui/ingame/LevelShowup.h"

#include "engine/core/GameObject.h"
#include "engine/di/Container.h"
#include "game/core/GameEvents.h"
#include "game/core/Helper.h"
#include "game/core/LevelDataModel.h"
#include "game/ui/ingame/InGameUi.h"
#include "game/ui/menus/MainBlurSource.h"

namespace lumen {
namespace {

void SetActive(const Ref<GameObject>& badge, bool active) {
    if (GameObject* go = badge.Get()) go->SetActive(active);
}

}  // namespace

void LevelShowup::Inject(Container& container) { levelDataModel = container.ResolveShared<LevelDataModel>(); }

void LevelShowup::Awake() {
    Listen<MyGameEvent>([this](const MyGameEvent& e) {
        if (e.type == GameEventType::SHOW_LEVEL_START_INFO) ShowInfo();
    });
}

void LevelShowup::Start() {
    BindLevelSettingDetail();
    ApplyMainBlurSource(gameObject());
}

void LevelShowup::BindLevelSettingDetail() {
    if (!levelDataModel) return;
    const LevelDataModel& m = *levelDataModel;
    SetActive(mdSurvive, m.questType == QuestType::Survival);
    SetActive(mdCollect, m.questType == QuestType::CollectToken);
    SetActive(mdSafeZone, m.questType == QuestType::FillupEnergy);
    SetActive(mdTheme, m.isDarkMode());
    SetActive(mdArenaBigger, m.isBigArena());
    SetActive(mdArenaSmaller, m.isSmallArena());
    SetActive(mdTimelord, m.TimeLordMode);
}

void LevelShowup::ShowInfo() {
    if (!levelDataModel) return;
    InGameUi::SetText(levelType, levelDataModel->questShortName());
    InGameUi::SetText(levelTime, levelDataModel->questRequiredValue());
    InGameUi::SetText(levelTitle, InGameUi::LevelTitle(Helper::detectLevelIndex(levelDataModel)));
    InGameUi::SetText(levelDescription, levelDataModel->description);
    InGameUi::Play(showFeedback);
}

}  // namespace lumen
