/*
 * Listens for two events: the guide request plays the sequence on the child FB_Hand_Move, and the
 * first-move achievement switches the whole object off.
 */
#include "game/player/HandGuideUI.h"

#include "engine/core/GameObject.h"
#include "engine/feedback/FeedbackSequence.h"
#include "game/core/GameEvents.h"
#include "game/core/GameSaver.h"

namespace lumen {

void HandGuideUI::Awake() {
    Listen<MyGameEvent>([this](const MyGameEvent& e) {
        if (e.type != GameEventType::SHOW_GUIDE || !GameSaver::IsBeginner()) return;
        // A missing child or sequence is passed over without a log.
        if (Transform* t = transform().Find("FB_Hand_Move"))
            if (auto* seq = t->gameObject().GetComponent<FeedbackSequence>()) seq->Play();
    });
    Listen<MyAchievementEvent>([this](const MyAchievementEvent& e) {
        if (e.EventName == AchievementConstants::FIRST_MOVE) gameObject().SetActive(false);
    });
}

}  // namespace lumen
