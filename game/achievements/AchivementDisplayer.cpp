/*
 * Turns each unlock event into a toast, a sound and a score change. Awake subscribes, and Display
 * does the rest at once, with no queue. Toasts are children of this object, and Stack reads those
 * children to find free space, so no separate list of them is kept.
 */
#include "game/achievements/AchivementDisplayer.h"

#include "engine/audio/SoundManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/di/Container.h"
#include "engine/feedback/FeedbackSequence.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/TranslucentPanel.h"
#include "game/achievements/AchivementDisplayItem.h"
#include "game/core/GameSaver.h"
#include "game/ui/menus/MainBlurSource.h"

namespace lumen {

void AchivementDisplayer::Awake() {
    // A template assigned before Awake is kept; the resource is only the fallback.
    if (!AchievementDisplayPrefab)
        if (const Prefab* p = engine().resources().GetPrefab(AchivementDisplayItem::PrefabPath)) AchievementDisplayPrefab = *p;
    Listen<AchievementUnlockedEvent>([this](const AchievementUnlockedEvent& e) { Display(e.achievement); });
}

void AchivementDisplayer::Display(const Achievement& achievement) {
    // Repeated on every unlock, because siblings added since the last one would otherwise come
    // after this object.
    transform().SetAsLastSibling();
    if (AchievementDisplayPrefab) {
        Container* inject = diContainer ? diContainer : &scene().container();
        GameObject& toast = scene().Instantiate(AchievementDisplayPrefab, &gameObject(), inject);
        Stack(toast);
        if (auto* item = toast.GetComponent<AchivementDisplayItem>()) {
            if (TextLabel* l = item->Title.Get()) l->text = "Achivement Unlocked";
            if (TextLabel* l = item->Description.Get()) l->text = achievement.definition.title;
            ApplyMainBlurSource(item->background.Get());
            // Started once the position, texts and blur source are set, so the sequence begins on
            // a finished toast.
            if (FeedbackSequence* fb = item->showFeedback.Get()) fb->Play();
        }
    } else {
        Log::Warning("AchivementDisplayer: no toast template");
    }
    PlayUnlockSound(achievement);
    // Sound and points stand outside the template check, so a missing toast does not cost the
    // player the score.
    if (achievement.definition.points > 0) GameSaver::ChangeScore(achievement.definition.points);
}

void AchivementDisplayer::Stack(GameObject& toast) {
    auto* rect = toast.GetComponent<RectTransform>();
    if (!rect) return;
    // Below every toast still on screen, so several unlocks in a row stay readable.
    float below = 0;
    for (Transform* child : transform().children()) {
        GameObject& other = child->gameObject();
        // The new toast is already a child here; counting it would place it below itself.
        if (&other == &toast || other.IsDestroyed() || !other.activeSelf()) continue;
        if (auto* r = other.GetComponent<RectTransform>())
            below = std::min(below, r->anchoredPosition.y - r->size().y - ToastSpacing);
    }
    // With a spacing of 10 and toasts 100 high, the first sits at 0, the second at -110 and the
    // third at -220. Gaps higher up are not refilled; placing restarts at 0 once no active toast
    // is left.
    rect->anchoredPosition.y = below;
}

void AchivementDisplayer::PlayUnlockSound(const Achievement& achievement) {
    const std::string& clip = achievement.definition.unlockSound;
    if (clip.empty()) return;
    SoundManager* sound = diContainer ? diContainer->Resolve<SoundManager>() : nullptr;
    // The engine-wide service covers both a missing container and one that resolves no
    // SoundManager.
    if (!sound) sound = engine().FindService<SoundManager>();
    if (sound) sound->PlaySound(clip, AudioTrack::Sfx, 1.0f, 1.0f, 128);
}

}  // namespace lumen
