/*
 * Presents one skin: a preview built from its template, its texts, and a marker when it is the
 * selected one. Bind can be called again for another skin; it rebuilds the preview and swaps the
 * callback, while the click listener is added once. UpdateStatus moves the marker without a
 * rebind.
 */
#include "game/ui/menus/ItemPlayer.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "game/core/GameSaver.h"
#include "game/core/SkinItemModel.h"
#include "game/ui/menus/MainBlurSource.h"

namespace lumen {

Button* ItemPlayer::GetButton() const {
    if (Button* b = select.Get()) return b;
    return gameObject().GetComponent<Button>();
}

void ItemPlayer::Bind(std::shared_ptr<SkinItemModel> model, std::function<void()> onSelect) {
    skin = std::move(model);
    // A null model is stored, but the preview, texts and earlier callback stay as they were.
    if (!skin) return;
    // The old children go first, so that a rebind doesn't stack two previews in the holder.
    if (GameObject* holder = logo.Get()) {
        // The preview is built from the skin's own template, so it shows what will play.
        for (Transform* child : holder->transform().children()) scene().Destroy(child->gameObject());
        if (const Prefab* preview = engine().resources().GetPrefab(skin->logo))
            scene().Instantiate(*preview, holder);
        else if (!skin->logo.empty())
            Log::Warning("ItemPlayer: preview template not found: " + skin->logo);
    }
    if (TextLabel* label = displayName.Get()) label->SetText(skin->displayName);
    if (TextLabel* label = description.Get()) label->SetText(skin->description);
    // The marker's first state comes from the saved selection, not from the model.
    UpdateStatus(true, GameSaver::IsSkinSelected(skin->code));
    onSelect_ = std::move(onSelect);
    if (Button* b = GetButton(); b && listener_ == 0) {
        // The listener holds a Ref, so a click that arrives after the item is gone does nothing.
        // It reads onSelect_ at click time and so follows the latest Bind.
        Ref<ItemPlayer> self = SelfRef<ItemPlayer>();
        listener_ = b->onClick.Add([self] {
            if (ItemPlayer* item = self.Get(); item && item->onSelect_) item->onSelect_();
        });
    }
}

// The unlocked flag has no effect; the marker depends on `selecting` alone.
void ItemPlayer::UpdateStatus(bool /*unlocked*/, bool selecting) {
    if (GameObject* marker = selected.Get()) marker->SetActive(selecting);
}

void ItemPlayer::Start() { ApplyMainBlurSource(gameObject()); }

void ItemPlayer::OnDestroy() {
    // GetButton is used here as in Bind, so the listener is also removed when the button is this
    // object's own and `select` is empty.
    if (Button* b = GetButton(); b && listener_ != 0) b->onClick.Remove(listener_);
    listener_ = 0;
}

}  // namespace lumen
