#pragma once
// The parts every menu scene shares: the night-sky camera and backdrop, the menu canvas that
// fades in, the dialog canvas, and the leave sequences "FB_Hide" and "FB_Play".

namespace lumen {

class CanvasGroup;
class GameObject;
class Scene;

class MenuSceneKit {
public:
    /// "Main Camera" over a dark sky with soft colour fields and drifting motes.
    static void BuildBackdrop(Scene& scene);
    /// "Canvas": the menu's screen canvas; its group fades in over the first half second.
    static GameObject& BuildCanvas(Scene& scene);
    /// "Canvas_Dialogs" with the scene's DialogManager, above the menu.
    static GameObject& BuildDialogs(Scene& scene);
    /// "FB_Hide" (fade away towards another menu) and "FB_Play" (zoom and fade into play).
    static void BuildLeaveSequences(Scene& scene, GameObject& canvas);
};

}  // namespace lumen
