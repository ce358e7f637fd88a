#pragma once
// The "Showcase" scene: every engine primitive on one screen, moving — an arena with its
// countdown ring, glowing bodies with trails and sparks, a dark mode where a light on a body
// reveals the arena and pillars throw shadows, frosted panels over the blurred world, buttons,
// a scroll list and menu music. It is what `lumen` opens until the menus exist.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace lumen {

class Scene;
class SoundManager;
class SpriteRenderer;
class ParticleSystem;
class Light2DRenderer;
class CameraController;
class PostProcessing;
class TextLabel;
class Image;
class ScrollView;
class TranslucentPanel;
class Button;

/// Builds the showcase into `scene` (registered as "Showcase").
void BuildShowcaseScene(Scene& scene);

/// Runs the showcase: moves the bodies along their paths, counts the arc ring down, answers
/// the buttons and keys (L: lights, Escape: quit) and keeps the panels on the blur source.
/// The builder fills in the parts; each is optional.
class ShowcaseScene : public Component {
public:
    /// Seconds of one countdown of the arc ring; then it pulses and starts again.
    static constexpr float CountdownSeconds = 8.0f;
    /// Bloom strength of the flare at the end of a countdown (it fades to none).
    static constexpr float PulseBloom = 0.8f;

    /// A body moving on an ellipse (x = radius.x cos, y = radius.y sin of speed × t + phase),
    /// turned by `tilt` degrees about `center`, spinning `spin` degrees per second.
    struct Path {
        Ref<GameObject> body;
        Vec2 center;
        Vec2 radius{1, 1};
        Vec2 speed{1, 1};  ///< radians per second on each axis (unequal: a figure of eight)
        float phase = 0;
        float tilt = 0;
        float spin = 0;
    };
    std::vector<Path> paths;
    /// Objects that only turn (pillars), degrees per second each.
    std::vector<std::pair<Ref<GameObject>, float>> spinners;

    Ref<SpriteRenderer> arc;        ///< the countdown ring ("_Arc1" hides the elapsed part)
    Ref<GameObject> arcHead;        ///< the bright dot at the arc's moving end
    float arcRadius = 4;            ///< world units, where the head rides
    Ref<SpriteRenderer> rimRing;    ///< flashes when a countdown ends
    Ref<ParticleSystem> rimBurst;   ///< bursts when a countdown ends
    Ref<TextLabel> countdownLabel;
    Ref<Light2DRenderer> lighting;  ///< on = the dark level
    Ref<CameraController> cameraController;
    Ref<PostProcessing> post;       ///< bloom flares on each pulse
    Ref<TextLabel> lightsLabel;     ///< the lights button's caption
    Ref<TextLabel> statusLabel;
    Ref<Image> energyFill;
    Ref<ScrollView> list;
    Ref<Image> listThumb;           ///< scroll position indicator
    float listTrack = 0;            ///< canvas units the thumb travels
    std::vector<Ref<TranslucentPanel>> panels;
    std::vector<Ref<GameObject>> drifters;  ///< background glows that sway slowly

    bool IsDark() const;
    /// Switches the dark level on or off.
    void SetDark(bool dark);
    void ToggleDark() { SetDark(!IsDark()); }
    void ShakeCamera();
    /// The UI click sound.
    void PlayButtonSound();
    /// Seconds left on the countdown ring.
    float CountdownLeft() const;
    /// How many countdowns have run out since the scene started.
    int CountdownsFinished() const { return finished_; }

    void Inject(Container& container) override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void MoveBodies(float t);
    void SetArc(float hiddenDegrees);
    void ShowCountdown();
    void Pulse();
    void KeepBlurSource();

    SoundManager* sound_ = nullptr;
    float arcHidden_ = 0;  ///< degrees of the ring already run down
    int finished_ = 0;
    double startTime_ = 0;
};

}  // namespace lumen
