/*
 * Builds dialogs, tips and loading modals from templates and puts them on a canvas. Awake fills
 * the unset templates; each request then goes through Place, which creates, parents, resets and
 * names the object, after which the request sets the content and starts the show. Place returns
 * null without a template, and the requests stop there. The canvas found by the first lookup is
 * kept in targetCanvas for later requests.
 */
#include "game/ui/menus/DialogManager.h"

#include <algorithm>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/menus/Dialog1Choose.h"
#include "game/ui/menus/Dialog2Choose.h"
#include "game/ui/menus/LoadingModal.h"
#include "game/ui/menus/TipsMessage.h"

namespace lumen {

void DialogManager::Awake() {
    const Resources& resources = engine().resources();
    // The table holds pointers to the members, so the loop below fills the fields themselves. A
    // template that is already set is kept, and one the resources lack stays empty until Place
    // warns about it.
    const std::pair<Prefab*, const char*> defaults[] = {
        {&dialog2ChoosePrefab, Dialog2ChoosePath},
        {&dialog1ChoosePrefab, Dialog1ChoosePath},
        {&tipsMessagePrefab, TipsMessagePath},
        {&loadingModalPrefab, LoadingModalPath},
    };
    for (auto [prefab, path] : defaults)
        if (!*prefab)
            if (const Prefab* p = resources.GetPrefab(path)) *prefab = *p;
}

DialogManager* DialogManager::Find(Scene& scene) { return scene.FindObjectOfType<DialogManager>(); }

std::string DialogManager::DialogName(const std::string& prefix, const std::string& title) {
    std::string name = prefix + title;
    // The replacement starts after the prefix, so only the title's spaces change: with "Dialog_"
    // it begins at index 7.
    std::replace(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(), ' ', '_');
    return name;
}

// Returns the new object, or null when the template is empty. `what` is used for the log texts
// alone. Without a canvas the object is still returned, left under the manager.
GameObject* DialogManager::Place(const Prefab& prefab, const char* what, const std::string& name) {
    if (!prefab) {
        Log::Warning(std::string("DialogManager: no ") + what + " template");
        return nullptr;
    }
    // Looked up again whenever the Ref is empty, so a canvas that was destroyed is replaced by the
    // current one named "Canvas".
    if (!targetCanvas)
        if (GameObject* go = scene().Find("Canvas"))
            if (Canvas* canvas = go->GetComponent<Canvas>()) targetCanvas = canvas->SelfRef<Canvas>();
    // Built under the manager (so it is injected and awakened as the manager's), then moved to
    // the canvas, where it becomes the newest child: drawn in front of everything before it.
    GameObject& go = scene().Instantiate(prefab, &gameObject(), &scene().container());
    if (Canvas* canvas = targetCanvas.Get()) go.transform().SetParent(&canvas->transform(), false);
    else Log::Warning("DialogManager: no target canvas; the " + std::string(what) + " stays under the manager");
    // The scale and position are set after the parent change, since they are relative to the
    // parent.
    go.transform().localScale = {1, 1};
    go.transform().localPosition = {0, 0};
    if (auto* rect = go.GetComponent<RectTransform>()) rect->anchoredPosition = {0, 0};
    go.name = name;
    return &go;
}

void DialogManager::ShowDialog2Choose(const std::string& title, const std::string& content,
                                      const std::string& positiveTxt, const std::string& negativeTxt,
                                      std::function<void()> positive, std::function<void()> negative) {
    GameObject* go = Place(dialog2ChoosePrefab, "two-button dialog", DialogName("Dialog_", title));
    if (!go) return;
    Dialog2Choose* dialog = go->GetComponent<Dialog2Choose>();
    if (!dialog) return;
    // The texts and clicks are in place before the show sequence starts, so the dialog doesn't
    // appear with its template's texts.
    dialog->Bind(title, content, positiveTxt, negativeTxt, std::move(positive), std::move(negative));
    dialog->Show();
}

void DialogManager::ShowDialog1Choose(const std::string& title, const std::string& content,
                                      const std::string& positiveTxt, std::function<void()> positive) {
    GameObject* go = Place(dialog1ChoosePrefab, "one-button dialog", DialogName("Dialog_", title));
    if (!go) return;
    Dialog1Choose* dialog = go->GetComponent<Dialog1Choose>();
    if (!dialog) return;
    dialog->Bind(title, content, positiveTxt, std::move(positive));
    dialog->Show();
}

void DialogManager::ShowTipsMessage(const std::string& message, float duration) {
    GameObject* go = Place(tipsMessagePrefab, "tip", message);
    if (!go) return;
    // The height is chosen before the tip shows, so it doesn't jump while visible. Place must have
    // run by now, because the overlap test compares rectangles on the canvas.
    AvoidButtons(*go);
    if (TipsMessage* tip = go->GetComponent<TipsMessage>()) tip->Show(message, duration);
}

// Tries a short list of anchor heights and keeps the first at which the tip overlaps no active
// button. The button rectangles are gathered once, as only the tip moves during the search. A tip
// without a RectTransform is left where it is.
void DialogManager::AvoidButtons(GameObject& tip) {
    auto* rect = tip.GetComponent<RectTransform>();
    if (!rect) return;
    std::vector<Rect> buttons;
    // Disabled buttons don't count, nor do buttons inside the tip, which move along with it and
    // would overlap at any height.
    for (Button* b : scene().FindObjectsOfType<Button>())
        if (auto* r = b->GetComponent<RectTransform>(); r && b->isActiveAndEnabled() && !b->transform().IsChildOf(tip.transform()))
            buttons.push_back(r->CanvasRect());
    auto clear = [&](const Rect& t) {
        // Two rectangles overlap when their spans cross on both axes. The comparisons are strict,
        // so touching edges are allowed: a tip covering y 0 to 50 is clear of a button that starts
        // at y 50.
        for (const Rect& b : buttons)
            if (t.x < b.x + b.width && b.x < t.x + t.width && t.y < b.y + b.height && b.y < t.y + t.height) return false;
        return true;
    };
    // Its own place low on the screen first, then further down, then up the screen.
    const float heights[] = {rect->anchorMin.y, 0.1f, 0.3f, 0.45f, 0.6f, 0.75f};
    for (float h : heights) {
        // Both anchors get the same height, so the tip moves as a whole and isn't stretched
        // between them. CanvasRect must be read after this, for the new place.
        rect->anchorMin.y = rect->anchorMax.y = h;
        if (clear(rect->CanvasRect())) return;
    }
    rect->anchorMin.y = rect->anchorMax.y = heights[0];  // nowhere is free: it does not block pointers anyway
}

Ref<LoadingModal> DialogManager::ShowLoadingModal(const std::string& title) {
    GameObject* go = Place(loadingModalPrefab, "loading modal", DialogName("LoadingModal_", title));
    if (!go) return {};
    // Place has centred the modal; stretching has to follow it and the parent change, so that the
    // modal fills the canvas and not the manager.
    if (auto* rect = go->GetComponent<RectTransform>()) rect->StretchToParent();
    go->transform().SetAsLastSibling();
    LoadingModal* modal = go->GetComponent<LoadingModal>();
    if (!modal) return {};
    modal->Show(title);
    // Callers get a Ref, not a pointer, because the modal's hide sequence may destroy it while
    // they still hold the handle.
    return modal->SelfRef<LoadingModal>();
}

}  // namespace lumen
