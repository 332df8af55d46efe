#pragma once
// Particles simulated on the CPU each frame (on game time, so a pause freezes them) and drawn as
// camera-facing quads. Emission goes along the object's forward axis within a cone.
#include <vector>

#include "engine/core/random.h"
#include "engine/core/reflect.h"
#include "engine/render/material.h"

namespace engine {

struct ParticleBurst {
    float time = 0;  // seconds into the cycle
    int count = 10;
    template <class V>
    void Fields(V& v) {
        v("time", time);
        v("count", count);
    }
};

struct Particle {
    Vec3 position;
    Vec3 velocity;
    float age = 0;
    float lifetime = 1;
    float size = 1;
};

class ParticleSystem : public Component {
    ENGINE_COMPONENT(ParticleSystem)
public:
    float duration = 1;  // length of one emission cycle, seconds
    bool loop = true;
    bool playOnAwake = true;
    float emissionRate = 10;  // particles per second
    std::vector<ParticleBurst> bursts;
    Vec2 startLifetime{1, 1};  // range, seconds
    Vec2 startSpeed{1, 2};     // range, units per second
    Vec2 startSize{0.2f, 0.3f};
    float endSize = 0;         // size at the end of life, as a fraction of the start size
    Color startColor = Color::White();
    Color endColor{1, 1, 1, 0};
    float spreadAngle = 25;    // half-angle of the emission cone, degrees
    Vec3 gravity;              // units per second squared
    int maxParticles = 200;
    MaterialRef material = std::make_shared<Material>(Material::UnlitTransparent());

    template <class V>
    void Fields(V& v) {
        v("duration", duration);
        v("loop", loop);
        v("playOnAwake", playOnAwake);
        v("emissionRate", emissionRate);
        v("bursts", bursts);
        v("startLifetime", startLifetime);
        v("startSpeed", startSpeed);
        v("startSize", startSize);
        v("endSize", endSize);
        v("startColor", startColor);
        v("endColor", endColor);
        v("spreadAngle", spreadAngle);
        v("gravity", gravity);
        v("maxParticles", maxParticles);
        v("material", material);
    }
    static void Methods(MethodTable<ParticleSystem>& m) {
        m("Play", &ParticleSystem::Play);
        m("Stop", &ParticleSystem::Stop);
        m("Clear", &ParticleSystem::Clear);
    }

    // Starts a new cycle from time 0.
    void Play();
    // Ends emission; the living particles finish their lives.
    void Stop();
    // Removes every particle at once.
    void Clear();
    // Emitting, or a cycle that has ended still has living particles.
    bool IsPlaying() const { return playing_; }
    // Advances the simulation by dt seconds (the frame tick does this with the frame's game time).
    void Simulate(float dt);
    const std::vector<Particle>& Particles() const { return particles_; }
    // Colour and size of a particle at its age.
    Color ColorOf(const Particle& p) const;
    float SizeOf(const Particle& p) const;

protected:
    void Awake() override;
    void Update() override;

private:
    void Emit(int count);

    std::vector<Particle> particles_;
    // Its own draws, so particles never change the game's random sequence.
    Random random_{0x5061'7274'6963'6c65ULL};
    bool playing_ = false;
    bool emitting_ = false;
    float time_ = 0;
    float emitDebt_ = 0;
};

}  // namespace engine
