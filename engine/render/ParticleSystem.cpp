/*
 * Particles live in one flat vector: a simulation step ages and moves them, drops the dead, then
 * advances the emission clock, which appends new ones, and Submit turns the survivors into draw
 * items. Rate and bursts both end in EmitOne, as does a manual Emit. One flag says the system is
 * playing and another that it still emits, so particles can finish their lives after emission
 * ends. Random values come from one generator, so the order of draws decides what a given seed
 * produces, and Awake must seed it before anything is emitted.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/RenderWorld.h"

namespace lumen {

namespace {
constexpr float Gravity = 9.81f;
}

// Negative indices are ignored. An index past the end fills the gap with default sprites: setting
// frame 3 of an empty list makes it four long.
void ParticleSystem::TextureSheetModule::SetSprite(int index, const ParticleSprite& sprite) {
    if (index < 0) return;
    if (static_cast<size_t>(index) >= sprites.size()) sprites.resize(static_cast<size_t>(index) + 1);
    sprites[static_cast<size_t>(index)] = sprite;
}

void ParticleSystem::Awake() {
    rng_.Seed(randomSeed ? randomSeed : engine().random().Next());
}

void ParticleSystem::Start() {
    // Authored fields are set between AddComponent and the first frame, so play-on-awake
    // waits for Start rather than running with the defaults.
    if (main.playOnAwake) Play();
}

void ParticleSystem::OnEnable() {
    world_ = &scene().Service<RenderWorld>();
    world_->AddSource(this);
    // Disabling leaves the particles and flags alone, so a system re-enabled while emitting
    // carries on where it was, as Play returns at once. One that had finished starts again.
    if (Internal_Started() && main.playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    if (world_) world_->RemoveSource(this);
    world_ = nullptr;
}

void ParticleSystem::Play() {
    // A system that has stopped emitting but still has live particles gets past this test: its
    // clock restarts and the old particles stay.
    if (playing_ && emitting_) return;
    playing_ = true;
    emitting_ = true;
    systemTime_ = 0;
    emitDebt_ = 0;
    delayLeft_ = main.startDelay.Draw(rng_, 0);
    burstFired_.assign(emission.bursts.size(), 0);
}

void ParticleSystem::Stop(ParticleStopBehavior behavior) {
    emitting_ = false;
    if (behavior == ParticleStopBehavior::StopEmittingAndClear) Clear();
    // With particles left, playing_ stays set until Simulate sees the last one die.
    if (particles_.empty()) playing_ = false;
}

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Emit(int count) {
    const Affine2 toWorld = transform().LocalToWorld();
    const float t = main.duration > 0 ? systemTime_ / main.duration : 0;
    for (int i = 0; i < count; ++i) EmitOne(t, toWorld);
}

void ParticleSystem::EmitOne(float systemT, const Affine2& toWorld) {
    // At the cap a new particle is dropped rather than queued, before any random value is drawn
    // for it.
    if (static_cast<int>(particles_.size()) >= std::max(main.maxParticles, 0)) return;
    Vec2 pos;
    Vec2 dir{0, 1};
    if (shape.enabled) {
        switch (shape.shapeType) {
            case ParticleShapeType::Circle: {
                float a = rng_.Range(0, shape.arc) * Deg2Rad;
                float outer = std::max(shape.radius, 0.0f);
                // With radius 2 and thickness 0.25 the ring runs from 1.5 to 2, so the draw below
                // lies between 2.25 and 4.
                float inner = outer * (1 - Clamp01(shape.radiusThickness));
                float r = std::sqrt(rng_.Range(inner * inner, outer * outer));  // uniform over the area
                dir = {std::cos(a), std::sin(a)};
                pos = dir * r;
                break;
            }
            case ParticleShapeType::Edge:
                pos = {rng_.Range(-shape.radius, shape.radius), 0};
                break;
            case ParticleShapeType::Cone: {
                // Directions fan out with the distance from the axis, like light through a lens.
                float u = rng_.Range(-1, 1);
                pos = {u * shape.radius * Clamp01(shape.radiusThickness), 0};
                float spread = shape.radius > 0 ? u : rng_.Range(-1, 1);
                dir = Vec2{0, 1}.Rotated(-spread * shape.angle);
                break;
            }
        }
        // Rotating before adding the offset turns the shape about its own centre; the other order
        // would swing it around the system's origin.
        pos = pos.Rotated(shape.rotation) + shape.position;
        dir = dir.Rotated(shape.rotation);
    }
    Particle p;
    const float speed = main.startSpeed.Draw(rng_, systemT);
    // World particles take the transform once, at birth, and then no longer follow the system;
    // normalising keeps a scaled transform from changing their speed. Local ones are transformed
    // at each Submit.
    if (main.simulationSpace == ParticleSimulationSpace::World) {
        p.position = toWorld.Apply(pos);
        p.velocity = toWorld.ApplyVector(dir).Normalized() * speed;
    } else {
        p.position = pos;
        p.velocity = dir * speed;
    }
    if (main.startSize3D) {
        p.startSize = {main.startSizeX.Draw(rng_, systemT), main.startSizeY.Draw(rng_, systemT)};
    } else {
        float s = main.startSize.Draw(rng_, systemT);
        p.startSize = {s, s};
    }
    p.startColor = main.startColor.Draw(rng_, systemT);
    p.rotation = main.startRotation.Draw(rng_, systemT);
    if (rotationOverLifetime.enabled) p.angularVelocity = rotationOverLifetime.angularVelocity.Draw(rng_, systemT);
    // Age is divided by lifetime when drawing, so it must stay above zero.
    p.lifetime = std::max(main.startLifetime.Draw(rng_, systemT), 1e-4f);
    const int frames = textureSheetAnimation.FrameCount();
    if (textureSheetAnimation.enabled && frames > 0) {
        p.frame = textureSheetAnimation.frame == TextureSheetModule::Frame::Random ? rng_.RangeInt(0, frames)
                                                                                  : textureSheetAnimation.startFrame;
    }
    particles_.push_back(p);
}

void ParticleSystem::RunEmission(float from, float to) {
    if (!emission.enabled || to <= from) return;
    const Affine2 toWorld = transform().LocalToWorld();
    const float duration = std::max(main.duration, 1e-4f);
    const float systemT = from / duration;
    // Fractions carry over between steps: 20 per second over 0.016 s adds 0.32, so the fourth step
    // reaches 1.28, emits one particle and keeps 0.28.
    emitDebt_ += std::max(emission.rateOverTime.Draw(rng_, systemT), 0.0f) * (to - from);
    int n = static_cast<int>(emitDebt_);
    emitDebt_ -= static_cast<float>(n);
    for (int i = 0; i < n; ++i) EmitOne(systemT, toWorld);
    // Bursts may be added while playing: new ones start with no cycles fired and the others keep
    // their counts.
    burstFired_.resize(emission.bursts.size(), 0);
    for (size_t b = 0; b < emission.bursts.size(); ++b) {
        const ParticleBurst& burst = emission.bursts[b];
        // Fires each cycle due by `to` and not yet counted: with time 1, interval 0.5 and 3
        // cycles, a step from 0.9 to 1.6 fires those at 1 and 1.5.
        while (burstFired_[b] < std::max(burst.cycles, 1) &&
               burst.time + static_cast<float>(burstFired_[b]) * burst.interval <= to) {
            // Counted before the chance is rolled, so a cycle that loses the roll is spent and not
            // tried again.
            ++burstFired_[b];
            if (burst.probability < 1 && rng_.Value() >= burst.probability) continue;
            int count = static_cast<int>(std::lround(burst.count.Draw(rng_, systemT)));
            for (int i = 0; i < count; ++i) EmitOne(systemT, toWorld);
        }
    }
}

void ParticleSystem::Simulate(float dt) {
    const float step = dt * std::max(main.simulationSpeed, 0.0f);
    if (step <= 0) return;

    const Vec2 gravity{0, -Gravity * main.gravityModifier};
    const Vec2 drift = velocityOverLifetime.enabled ? velocityOverLifetime.linear : Vec2{};
    // Survivors move down over the dead in place, which keeps their order and so the order they
    // are drawn in.
    size_t kept = 0;
    for (size_t i = 0; i < particles_.size(); ++i) {
        Particle p = particles_[i];
        p.age += step;
        if (p.age >= p.lifetime) continue;
        p.velocity += gravity * step;
        // The drift goes into the position only; added to p.velocity it would build up with every
        // step.
        p.position += (p.velocity + drift) * step;
        p.rotation += p.angularVelocity * step;
        particles_[kept++] = p;
    }
    particles_.resize(kept);

    // Emission follows the movement, so new particles start at age 0 and first move in the next
    // step.
    if (playing_ && emitting_) {
        float left = step;
        if (delayLeft_ > 0) {
            float used = std::min(delayLeft_, left);
            delayLeft_ -= used;
            left -= used;
        }
        // The lower limit makes every pass advance the clock. For very short loops the guard
        // bounds the work, and time left after 64 passes is dropped.
        const float duration = std::max(main.duration, 1e-4f);
        // A long step may cross several loops; each loop fires its bursts once.
        for (int guard = 0; left > 0 && guard < 64; ++guard) {
            // With a duration of 5, the clock at 4.9 and 0.3 s left, this emits for 4.9 to 5,
            // wraps, then emits for 0 to 0.2.
            float end = std::min(systemTime_ + left, duration);
            RunEmission(systemTime_, end);
            left -= end - systemTime_;
            systemTime_ = end;
            if (systemTime_ < duration) break;
            if (!main.looping) {
                emitting_ = false;
                break;
            }
            // Bursts are armed again for the new loop, while emitDebt_ is kept so the rate stays
            // even across the seam.
            systemTime_ = 0;
            std::fill(burstFired_.begin(), burstFired_.end(), 0);
        }
    }
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::Update() {
    const Time& t = Component::time();
    Simulate(main.useUnscaledTime ? t.unscaledDeltaTime : t.deltaTime);
}

ParticleSprite ParticleSystem::SpriteFor(const Particle& p) const {
    const TextureSheetModule& sheet = textureSheetAnimation;
    const int frames = sheet.FrameCount();
    if (!sheet.enabled || frames <= 0) return renderer.sprite;
    int frame = p.frame;
    if (sheet.frame == TextureSheetModule::Frame::OverLifetime)
        frame += static_cast<int>(std::floor(p.age / p.lifetime * sheet.cycles * static_cast<float>(frames)));
    // The remainder of a negative number is negative in C++: frame -1 of 4 gives -1, and the
    // second step turns it into 3.
    frame = ((frame % frames) + frames) % frames;
    if (sheet.mode == TextureSheetModule::Mode::Sprites) return sheet.sprites[static_cast<size_t>(frame)];
    ParticleSprite s = renderer.sprite;
    const float w = 1.0f / static_cast<float>(std::max(sheet.tilesX, 1));
    const float h = 1.0f / static_cast<float>(std::max(sheet.tilesY, 1));
    // Frame 5 of a 4 by 2 grid is column 1, row 1: uv starts at (0.25, 0.5) and measures 0.25 by
    // 0.5.
    s.uv = {static_cast<float>(frame % sheet.tilesX) * w, static_cast<float>(frame / sheet.tilesX) * h, w, h};
    return s;
}

void ParticleSystem::Submit(RenderFrame& frame) {
    if (particles_.empty()) return;
    // Looked up once and kept; SetSortingLayer resets the index to -1 so a new name is looked up
    // here.
    if (renderer.layerIndex < 0) renderer.layerIndex = frame.layers.IndexOf(renderer.sortingLayerName);
    const bool local = main.simulationSpace == ParticleSimulationSpace::Local;
    const Affine2 toWorld = local ? transform().LocalToWorld() : Affine2{};
    DrawItem base;
    base.layer = renderer.layerIndex;
    base.order = renderer.sortingOrder;
    const MaterialProperties* properties = nullptr;
    if (renderer.sharedMaterial) {
        base.blend = renderer.sharedMaterial->blend;
        if (!renderer.sharedMaterial->properties.Empty()) properties = &renderer.sharedMaterial->properties;
    }
    // Without a texture sheet every particle has the renderer's look, and the material's
    // parameters and tint come out the same for each: work them out once.
    const bool animated = textureSheetAnimation.enabled && textureSheetAnimation.FrameCount() > 0;
    Color tint = Color::White();
    auto setLook = [&](DrawItem& item, const ParticleSprite& sprite) {
        item.shape = sprite.shape;
        item.icon = sprite.icon;
        item.params = sprite.params;
        item.texture = sprite.texture;
        item.uv = sprite.uv;
        tint = Color::White();
        // Applied after the sprite's parameters are copied, or the copy would overwrite the
        // material's values.
        if (properties) properties->ApplyTo(item.params, tint);
    };
    if (!animated) setLook(base, renderer.sprite);
    for (const Particle& p : particles_) {
        const float t = p.age / p.lifetime;
        DrawItem& item = frame.world.Add(base);
        if (animated) setLook(item, SpriteFor(p));
        Color c = p.startColor;
        if (colorOverLifetime.enabled) {
            Color k = colorOverLifetime.color.Evaluate(t);
            c = {c.r * k.r, c.g * k.g, c.b * k.b, c.a * k.a};
        }
        if (properties) c = {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
        item.color = c;
        const float k = sizeOverLifetime.enabled ? sizeOverLifetime.size.Evaluate(t) : 1.0f;
        item.size = p.startSize * k;
        // Particles store clockwise radians while the matrix takes counter-clockwise degrees, so a
        // quarter turn of π/2 becomes -90. Size travels in item.size, hence the unit scale.
        Affine2 m = Affine2::TRS(p.position, -p.rotation * Rad2Deg, {1, 1});
        item.transform = local ? toWorld * m : m;
    }
}

}  // namespace lumen
