/*
 * Fills and plays the card that introduces a level. Start sets the mode badges once from the level
 * data, while the texts wait until the start event arrives and ShowInfo runs. ShowInfo writes the
 * labels, lines up the quest name with its target and then starts the sequence. Without level
 * data, both the badges and the texts are left as they were.
 */
#include "game/ui/ingame/LevelShowup.h"

#include "engine/core/GameObject.h"
#include "engine/di/Container.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/core/GameEvents.h"
#include "game/core/Helper.h"
#include "game/core/LevelDataModel.h"
#include "game/ui/ingame/InGameUi.h"
#include "game/ui/menus/MainBlurSource.h"

namespace lumen {
namespace {

// An unset or destroyed badge is skipped, so a card need not carry every badge.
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
    // The three quest badges test the same questType, so at most one of them is on. The theme,
    // arena and TimeLordMode badges below are independent of it and can be on alongside.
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
    // Has to follow the SetText calls, since it measures the texts now in the labels, and precede
    // Play so the card appears already laid out.
    CentreQuestLine();
    InGameUi::Play(showFeedback);
}

// Treats name, gap and target as one strip centred on x = 0. With widths 100 and 60 the strip is
// 176 wide and starts at -88: the name ends at 12, the target starts at 28 and ends at 88.
void LevelShowup::CentreQuestLine() {
    TextLabel* name = levelType.Get();
    TextLabel* target = levelTime.Get();
    RectTransform* nameRect = name ? name->GetComponent<RectTransform>() : nullptr;
    RectTransform* targetRect = target ? target->GetComponent<RectTransform>() : nullptr;
    if (!nameRect || !targetRect) return;
    const float nameWidth = name->PreferredSize().x;
    const float targetWidth = target->PreferredSize().x;
    if (nameWidth <= 0 && targetWidth <= 0) return;  // no font to measure with
    constexpr float Gap = 16;
    const float left = -(nameWidth + Gap + targetWidth) / 2;
    // The name is right-aligned in its box and the target left-aligned in its own, so each box
    // is placed by the edge its text hugs.
    nameRect->anchoredPosition.x = left + nameWidth - nameRect->rect().width * (1 - nameRect->pivot.x);
    // The pivot term turns an edge into an anchored position. For a target box 200 wide with pivot
    // 0.5, a left edge at 28 gives x = 128; for a name box of the same size, a right edge at 12
    // gives x = -88.
    targetRect->anchoredPosition.x = left + nameWidth + Gap + targetRect->rect().width * targetRect->pivot.x;
}

}  // namespace lumen
