#pragma once
// CPU particles drawn through the batching renderer: every particle of a system is one quad
// of the same layer and order, so a system costs no draw call of its own (it joins the open
// batch). Simulated in Update on game time (or real time) × simulationSpeed.
//
//   auto& ps = go.AddComponent<ParticleSystem>();
//   ps.main.startColor = ParticleColor::TwoColors(red, yellow);
//   ps.emission.rateOverTime = 20;
//   ps.Play();
//
// Rotation values are radians and positive turns clockwise on screen, so a start rotation of
// −a·π/180 lines a particle up with an object turned a degrees counter-clockwise.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Random.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystemValues.h"
#include "engine/render/RenderSource.h"

namespace lumen {

class RenderWorld;

enum class ParticleSimulationSpace { Local, World };
enum class ParticleShapeType { Circle, Edge, Cone };
enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };

class ParticleSystem : public Component, public RenderSource {
public:
    struct MainModule {
        float duration = 5;     ///< seconds of one loop
        bool looping = true;
        bool playOnAwake = true;
        ParticleFloat startDelay = 0.0f;
        ParticleFloat startLifetime = 5.0f;  ///< seconds
        ParticleFloat startSpeed = 5.0f;     ///< world units per second along the shape's direction
        bool startSize3D = false;            ///< per-axis sizes: startSizeX / startSizeY
        ParticleFloat startSize = 1.0f;      ///< world units
        ParticleFloat startSizeX = 1.0f;
        ParticleFloat startSizeY = 1.0f;
        ParticleFloat startRotation = 0.0f;  ///< radians, clockwise
        ParticleColor startColor;
        float gravityModifier = 0;           ///< × 9.81 world units/s² downwards
        ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
        float simulationSpeed = 1;
        bool useUnscaledTime = false;
        int maxParticles = 1000;
    };
    struct EmissionModule {
        bool enabled = true;
        ParticleFloat rateOverTime = 10.0f;  ///< particles per second (Curve: over the loop)
        std::vector<ParticleBurst> bursts;
    };
    struct ShapeModule {
        bool enabled = true;
        ParticleShapeType shapeType = ParticleShapeType::Cone;
        float radius = 1;            ///< circle/cone base radius; half the edge's length
        float radiusThickness = 1;   ///< 0 emits from the rim only, 1 from the whole disc
        float arc = 360;             ///< degrees of the circle used, counter-clockwise from +x
        float angle = 25;            ///< cone: half the spread in degrees around local +y
        Vec2 position;               ///< offset in the system's local space
        float rotation = 0;          ///< degrees, turns the whole shape
    };
    struct VelocityOverLifetimeModule {
        bool enabled = false;
        Vec2 linear;  ///< world units per second added to every particle
    };
    struct ColorOverLifetimeModule {
        bool enabled = false;
        Gradient color;  ///< multiplies the start colour over the particle's life
    };
    struct SizeOverLifetimeModule {
        bool enabled = false;
        AnimationCurve size;  ///< multiplies the start size over the particle's life
    };
    struct RotationOverLifetimeModule {
        bool enabled = false;
        ParticleFloat angularVelocity = 0.0f;  ///< radians per second, clockwise
    };
    struct TextureSheetModule {
        enum class Mode { Sprites, Grid };
        enum class Frame { Fixed, Random, OverLifetime };
        bool enabled = false;
        Mode mode = Mode::Sprites;
        std::vector<ParticleSprite> sprites;  ///< Sprites: the frames
        int tilesX = 1, tilesY = 1;           ///< Grid: the renderer sprite's texture cut in tiles, row 0 on top
        Frame frame = Frame::Fixed;
        int startFrame = 0;
        float cycles = 1;                     ///< OverLifetime: passes through the frames per life
        /// Puts `sprite` at frame `index` (growing the list).
        void SetSprite(int index, const ParticleSprite& sprite);
        int FrameCount() const { return mode == Mode::Sprites ? static_cast<int>(sprites.size()) : tilesX * tilesY; }
    };
    struct RendererModule {
        ParticleSprite sprite;  ///< the look when the texture sheet is off (and the Grid texture)
        std::shared_ptr<Material> sharedMaterial;  ///< blend mode and known shape properties
        int sortingOrder = 0;
        void SetSortingLayer(std::string name) { sortingLayerName = std::move(name); layerIndex = -1; }
        std::string sortingLayerName = "Effect";
        int layerIndex = -1;  ///< cached
    };

    /// One live particle. Positions are in the system's local space or the world (simulationSpace).
    struct Particle {
        Vec2 position;
        Vec2 velocity;
        Vec2 startSize{1, 1};
        Color startColor;
        float rotation = 0;         ///< radians, clockwise
        float angularVelocity = 0;  ///< radians per second
        float lifetime = 1;
        float age = 0;
        int frame = 0;
    };

    MainModule main;
    EmissionModule emission;
    ShapeModule shape;
    VelocityOverLifetimeModule velocityOverLifetime;
    ColorOverLifetimeModule colorOverLifetime;
    SizeOverLifetimeModule sizeOverLifetime;
    RotationOverLifetimeModule rotationOverLifetime;
    TextureSheetModule textureSheetAnimation;
    RendererModule renderer;
    /// Seeds this system's generator at Awake; 0 draws the seed from the engine's generator.
    uint32_t randomSeed = 0;

    // ---- control ---------------------------------------------------------------------------
    /// Starts (or restarts after Stop) emitting from the loop's start; a playing system goes on.
    void Play();
    /// Stops emitting; live particles finish their lives unless `behavior` clears them.
    void Stop(ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    /// Removes every live particle (emission state unchanged).
    void Clear();
    /// Emits `count` particles now, whether playing or not (within maxParticles).
    void Emit(int count);
    /// Advances the simulation by `dt` seconds (before simulationSpeed), as Update does.
    void Simulate(float dt);

    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return playing_ && emitting_; }
    /// Emitting, or particles still alive.
    bool IsAlive() const { return isEmitting() || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    /// Seconds into the current loop.
    float systemTime() const { return systemTime_; }

    // ---- Component / RenderSource ----------------------------------------------------------
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void Submit(RenderFrame& frame) override;

private:
    void EmitOne(float systemT, const Affine2& toWorld);
    void RunEmission(float from, float to);
    ParticleSprite SpriteFor(const Particle& p) const;

    Random rng_;
    std::vector<Particle> particles_;
    bool playing_ = false;
    bool emitting_ = false;
    float systemTime_ = 0;
    float delayLeft_ = 0;
    float emitDebt_ = 0;  ///< fractional particles owed by the rate
    std::vector<int> burstFired_;  ///< cycles fired of each burst in this loop
    RenderWorld* world_ = nullptr;
};

}  // namespace lumen
