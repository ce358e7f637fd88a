#include "content/scenes/LevelScene.h"

#include <utility>

#include "content/prefabs/HudPrefabs.h"
#include "content/prefabs/InGameUiPrefabs.h"
#include "content/prefabs/PlayerPrefabs.h"
#include "content/scenes/SceneTransitionBuilder.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/feedback/FeedbackSequence.h"
#include "engine/feedback/PlayOnStart.h"
#include "engine/feedback/TimeScaleStep.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraController.h"
#include "engine/render/Light2D.h"
#include "engine/render/Light2DRenderer.h"
#include "engine/render/PostProcessing.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "game/arena/BorderOfDestruction.h"
#include "game/arena/EnemyLayer.h"
#include "game/arena/LevelWavesSpanwer.h"
#include "game/core/EventDispatcher.h"
#include "game/core/LevelDataModel.h"
#include "game/core/GameGlobalState.h"
#include "game/play/DeathMoment.h"
#include "game/play/DemoInstaller.h"
#include "game/play/DemoManager.h"
#include "game/play/TimerManager.h"
#include "game/theme/EdgeColliderFromCollider.h"
#include "game/theme/LevelCameraThemeChanger.h"
#include "game/theme/MyGameEventStep.h"
#include "game/ui/menus/DialogManager.h"

namespace lumen {
namespace {

constexpr float kArenaRadius = 4.0f;

Ref<FeedbackSequence> TimeScaleSequence(Scene& scene, GameObject& parent, const char* name, TimeScaleStep::Mode mode,
                                        float scale) {
    GameObject& go = scene.CreateObject(name, &parent);
    auto& seq = go.AddComponent<FeedbackSequence>();
    seq.timeBase = TimeBase::Real;  // it must run while game time is frozen
    auto& step = seq.AddStep<TimeScaleStep>();
    step.mode = mode;
    step.timeScale = scale;
    return seq.SelfRef<FeedbackSequence>();
}

void BuildCamera(Scene& scene, const LevelDataModel& level) {
    GameObject& go = scene.CreateObject("Main Camera");
    auto& camera = go.AddComponent<Camera>();
    camera.backgroundColor = level.cameraColor;
    // The spawners stand outside the rim (circleRadius 4.6 by default): keep them in view too,
    // and sit the arena a little low so the ones at the top stay clear of the clock.
    camera.fitRadius = (kArenaRadius + 0.8f) * level.arenaScaleRate;
    camera.fitMargin = 1.2f * level.arenaScaleRate;
    go.transform().localPosition = {0, 0.35f * level.arenaScaleRate};
    go.AddComponent<PostProcessing>();  // bloom and blur for effects, and the panels' blurred world
    auto& controller = go.AddComponent<CameraController>();
    controller.presets = {{"Hit", 0.35f, {0.25f, 0.25f}, 1.5f, 28, true},
                          {"Explosion", 0.5f, {0.45f, 0.45f}, 2.5f, 22, true},
                          {"Light", 0.2f, {0.1f, 0.1f}, 0, 30, true}};
    // Dark levels: the lighting pass (switched by the theme changer) with a faint blue ambient,
    // so the arena's outline and the enemies outside the player's light still read.
    go.AddComponent<Light2DRenderer>().shadowSoftness = 0.8f;
    auto& ambient = go.AddComponent<Light2D>();
    ambient.lightType = Light2DType::Global;
    ambient.color = {0.6f, 0.68f, 1.0f};
    ambient.intensity = 0.24f;
    go.AddComponent<LevelCameraThemeChanger>();
}

void BuildArena(Scene& scene, const LevelDataModel& level) {
    const float scale = level.arenaScaleRate;
    GameObject& arena = scene.CreateObject("GO_Arena");
    arena.tag = "Arena";
    arena.transform().localScale = {scale, scale};
    auto& zone = arena.AddComponent<CircleCollider2D>();
    zone.radius = kArenaRadius;
    zone.isTrigger = true;
    arena.AddComponent<EdgeColliderFromCollider>();

    auto sprite = [&](const char* name, SpriteShape shape, Color color, float diameter, const char* layer, int order) {
        GameObject& go = scene.CreateObject(name, &arena);
        auto& sr = go.AddComponent<SpriteRenderer>();
        sr.shape = shape;
        sr.color = color;
        sr.size = {diameter, diameter};
        sr.SetSortingLayer(layer);
        sr.sortingOrder = order;
        return &sr;
    };
    Color glow = level.underArenaMaskColor;
    glow.a = 0.35f * level.underArenaLightIntensity;
    SpriteRenderer* under = sprite("SP_UnderArena", SpriteShape::Glow, glow,
                                   kArenaRadius * 2.9f * level.underArenaMaskScaleRate, "Background", 0);
    under->params.softness = 1;
    sprite("SP_Mask", SpriteShape::Circle, level.arenaColor, kArenaRadius * 2, "Arena", 0);
    SpriteRenderer* rim = sprite("SP_Outline", SpriteShape::Ring, level.arenaOutlineColor, kArenaRadius * 2 + 0.12f, "Arena", 2);
    rim->params.thickness = 0.07f;
    if (level.linePatternColor.a > 0) {
        SpriteRenderer* lines = sprite("SP_Lines", SpriteShape::Ring, level.linePatternColor, kArenaRadius * 1.2f, "Arena", 1);
        lines->params.thickness = 0.02f;
    }
}

void BuildStartSequence(Scene& scene) {
    GameObject& go = scene.CreateObject("FB_Level_Start");
    auto& seq = go.AddComponent<FeedbackSequence>();
    auto at = [&](GameEventType type, float seconds) { seq.AddStep<MyGameEventStep>(type).initialDelay = seconds; };
    // The clock starts once the level card (0.2 s to 2.2 s) is gone. A retry skips the card and
    // the guide the player has just seen and hands over control at once.
    const bool retry = std::exchange(GameGlobalState::Retrying, false);
    if (!retry) at(GameEventType::SHOW_LEVEL_START_INFO, 0.2f);
    at(GameEventType::PLAYER_SPAWN, retry ? 0.0f : 0.8f);
    if (!retry) at(GameEventType::SHOW_GUIDE, 1.2f);
    at(GameEventType::SHOW_JOYSTICK, retry ? 0.0f : 1.5f);
    const float clock = retry ? 1.6f : 2.3f;   // the quest widget exists from 1.5 s on
    at(GameEventType::START_TIMER, clock);
    at(GameEventType::START_LEVEL_SPAWN, clock + 0.2f);  // after the wave timeline has laid out its waves
    go.AddComponent<PlayOnStart>();
}

}  // namespace

void BuildLevelScene(Scene& scene) {
    scene.engine().Service<PhysicsSystem>().IgnoreLayerCollision(ENEMY_LAYER, ENEMY_LAYER);
    BuildSceneTransition(scene);
    DemoInstaller installer;
    if (!installer.InstallBindings(scene)) return;
    const LevelDataModel& level = *installer.levelDataModel;

    BuildCamera(scene, level);
    BuildArena(scene, level);

    GameObject& border = scene.CreateObject("GO_Border");
    border.AddComponent<BoxCollider2D>().isTrigger = true;
    border.AddComponent<BorderOfDestruction>();

    GameObject& manager = scene.CreateObject("GO_GameManager");
    manager.AddComponent<DemoManager>();
    manager.AddComponent<EventDispatcher>();
    manager.AddComponent<DeathMoment>();
    auto& timer = manager.AddComponent<TimerManager>();
    timer.pauseFeedback = TimeScaleSequence(scene, manager, "FB_Pause", TimeScaleStep::Mode::Change, 0);
    timer.resumeFeedback = TimeScaleSequence(scene, manager, "FB_Resume", TimeScaleStep::Mode::Reset, 1);
    timer.changeTimeScaleFeedback = TimeScaleSequence(scene, manager, "FB_ChangeTimeScale", TimeScaleStep::Mode::Change, 1);

    scene.CreateObject("GO_LevelWaves").AddComponent<LevelWavesSpanwer>();
    BuildPlayerSpawner(scene, {0, 0});

    GameObject& controls = BuildControlsCanvas(scene);
    BuildJoystickPanel(scene, &controls);
    BuildControllerOverlay(scene, &controls);
    BuildInGameHud(scene);

    // Dialogs and loading modals sit over the HUD.
    GameObject& dialogs = scene.CreateObject("Canvas_Dialogs");
    auto& dialogCanvas = dialogs.AddComponent<Canvas>();
    dialogCanvas.sortingOrder = 60;
    dialogs.AddComponent<DialogManager>().targetCanvas = dialogCanvas.SelfRef<Canvas>();

    BuildStartSequence(scene);
}

}  // namespace lumen
