#include "content/scenes/LevelScene.h"

#include <utility>

#include "content/prefabs/ArcadeUiKit.h"
#include "content/prefabs/ArenaPrefabs.h"
#include "content/prefabs/HudPrefabs.h"
#include "content/prefabs/InGameUiPrefabs.h"
#include "content/prefabs/ObjectivePrefabs.h"
#include "content/prefabs/PlayerPrefabs.h"
#include "content/scenes/SceneTransitionBuilder.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/feedback/FeedbackSequence.h"
#include "engine/feedback/PlayOnStart.h"
#include "engine/feedback/TimeScaleStep.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraController.h"
#include "engine/render/Light2D.h"
#include "engine/render/Light2DRenderer.h"
#include "engine/render/PostProcessing.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/arena/BorderOfDestruction.h"
#include "game/arena/EnemyLayer.h"
#include "game/arena/LevelWavesSpanwer.h"
#include "game/core/EventDispatcher.h"
#include "game/core/GameGlobalState.h"
#include "game/core/LevelDataModel.h"
#include "game/core/GameGlobalState.h"
#include "game/play/DeathMoment.h"
#include "game/play/DemoInstaller.h"
#include "game/play/DemoManager.h"
#include "game/play/TimerManager.h"
#include "game/theme/BloomShaker.h"
#include "game/theme/BlurShaker.h"
#include "game/theme/FPSCustomManager.h"
#include "game/theme/LevelCameraThemeChanger.h"
#include "game/theme/MyGameEventStep.h"
#include "game/theme/PostProcessingEventHandler.h"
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
    // A quarter-size light map (its point light and blur cost a software rasteriser a quarter of
    // the half-size one's) with the same blur in frame pixels: the light's falloff is smooth.
    auto& lighting = go.AddComponent<Light2DRenderer>();
    lighting.lightMapScale = 0.25f;
    lighting.shadowSoftness = 0.4f;
    auto& ambient = go.AddComponent<Light2D>();
    ambient.lightType = Light2DType::Global;
    ambient.color = {0.6f, 0.68f, 1.0f};
    ambient.intensity = 0.24f;
    go.AddComponent<LevelCameraThemeChanger>();
    go.AddComponent<PostProcessingEventHandler>();
    go.AddComponent<BloomShaker>();
    go.AddComponent<BlurShaker>();
    // The colour the theme changer fades between levels; the level camera clears with it.
    GameObject& colour = scene.CreateObject(LevelCameraThemeChanger::PARALLAX_CAMERA_NAME, &go);
    auto& colourCamera = colour.AddComponent<Camera>();
    colourCamera.isMain = false;
    colourCamera.backgroundColor = level.cameraColor;
}

/// The frame-rate label in the lower left corner, shown only for "--show-fps".
void BuildFpsLabel(Scene& scene) {
    GameObject& root = scene.CreateObject("Canvas_Fps");
    root.AddComponent<RectTransform>();
    root.AddComponent<Canvas>().sortingOrder = 70;
    ArcadeUiKit::Label(root, "TXT_Fps", {0, 0}, {110, 28}, {200, 40}, 26, ArcadeUiKit::Text, TextAlign::Left)
        .gameObject()
        .AddComponent<FPSCustomManager>();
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

void BuildPlayScene(Scene& scene, const PlaySceneRoles& roles) {
    scene.engine().Service<PhysicsSystem>().IgnoreLayerCollision(ENEMY_LAYER, ENEMY_LAYER);
    BuildSceneTransition(scene);
    const std::shared_ptr<LevelDataModel> first = roles.install(scene);
    if (!first) return;
    const LevelDataModel& level = *first;

    BuildCamera(scene, level);
    BuildThemedArena(scene, kArenaRadius);

    GameObject& border = scene.CreateObject("GO_Border");
    border.AddComponent<BoxCollider2D>().isTrigger = true;
    border.AddComponent<BorderOfDestruction>();

    GameObject& manager = scene.CreateObject("GO_GameManager");
    roles.addController(manager);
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
    GameObject& hud = roles.buildHud(scene);
    BuildLevelObjectives(scene, hud, roles.levelNumber);

    // Dialogs and loading modals sit over the HUD.
    GameObject& dialogs = scene.CreateObject("Canvas_Dialogs");
    auto& dialogCanvas = dialogs.AddComponent<Canvas>();
    dialogCanvas.sortingOrder = 60;
    dialogs.AddComponent<DialogManager>().targetCanvas = dialogCanvas.SelfRef<Canvas>();

    BuildFpsLabel(scene);
    BuildStartSequence(scene);
}

void BuildLevelScene(Scene& scene) {
    PlaySceneRoles roles;
    roles.install = [](Scene& s) {
        DemoInstaller installer;
        return installer.InstallBindings(s) ? installer.levelDataModel : nullptr;
    };
    roles.addController = [](GameObject& manager) { manager.AddComponent<DemoManager>(); };
    roles.buildHud = BuildInGameHud;
    roles.levelNumber = GameGlobalState::PlayLevelIndex;
    BuildPlayScene(scene, roles);
}

}  // namespace lumen
