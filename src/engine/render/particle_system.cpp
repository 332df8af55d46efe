/*
 * Ages, moves and emits particles on the CPU. Play starts a cycle, Update hands the frame's time
 * to Simulate, and Simulate calls Emit for timed bursts and for the steady rate. Two flags keep
 * emission and life apart: emitting_ says new particles may still come, while playing_ also covers
 * those living on after emission ends.
 */
#include "engine/render/particle_system.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/world.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(ParticleSystem)

void ParticleSystem::Awake() {
    if (playOnAwake) Play();
}

void ParticleSystem::Update() { Simulate(world().time().deltaTime); }

void ParticleSystem::Play() {
    playing_ = emitting_ = true;
    time_ = 0;
    emitDebt_ = 0;
    // Bursts at time 0 leave at once.
    for (auto& b : bursts)
        if (b.time <= 0) Emit(b.count);
}

void ParticleSystem::Stop() {
    emitting_ = false;
    playing_ = !particles_.empty();
}

void ParticleSystem::Clear() {
    particles_.clear();
    if (!emitting_) playing_ = false;
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0) return;
    for (auto& p : particles_) {
        p.age += dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    // Dead particles go before anything is emitted, which frees their places under maxParticles.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (emitting_) {
        float before = time_;
        time_ += dt;
        // Covers times after before, up to and including time_, so a burst on the edge between two
        // steps fires once. Bursts at 0 belong to Play and to the wrap below.
        for (auto& b : bursts)
            if (b.time > 0 && b.time > before && b.time <= time_) Emit(b.count);
        // Fractions carry over: a rate of 10 with steps of 0.016 s adds 0.16 each time, so the
        // seventh step reaches 1.12, emits one and keeps 0.12.
        emitDebt_ += emissionRate * dt;
        int whole = static_cast<int>(emitDebt_);
        emitDebt_ -= static_cast<float>(whole);
        Emit(whole);
        if (time_ >= duration) {
            if (loop) {
                // Keeps the overshoot: with a duration of 1, a time of 1.02 goes on at 0.02, and
                // bursts up to there fire for the new cycle. The lower bound keeps fmod from
                // getting a zero divisor.
                time_ = std::fmod(time_, std::max(duration, 1e-3f));
                for (auto& b : bursts)
                    if (b.time <= time_) Emit(b.count);
            } else {
                emitting_ = false;
            }
        }
    }
    playing_ = emitting_ || !particles_.empty();
}

void ParticleSystem::Emit(int count) {
    const Transform& t = transform();
    Vec3 origin = t.Position();
    Quat rotation = t.Rotation();
    // Particles beyond maxParticles are dropped, not owed to a later step.
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        // A direction in the cone: tilt off the axis, then turn about it.
        float tilt = random_.Range(0.0f, spreadAngle), spin = random_.Range(0.0f, 360.0f);
        Vec3 direction = rotation * (Quat::AngleAxis(spin, Vec3::Forward()) * (Quat::AngleAxis(tilt, Vec3::Right()) *
                                                                                 Vec3::Forward()));
        Particle p;
        p.position = origin;
        p.velocity = direction * random_.Range(startSpeed.x, startSpeed.y);
        // Kept above zero because ColorOf and SizeOf divide by it.
        p.lifetime = std::max(1e-3f, random_.Range(startLifetime.x, startLifetime.y));
        p.size = random_.Range(startSize.x, startSize.y);
        particles_.push_back(p);
    }
}

Color ParticleSystem::ColorOf(const Particle& p) const { return Lerp(startColor, endColor, p.age / p.lifetime); }

float ParticleSystem::SizeOf(const Particle& p) const {
    return p.size * Lerp(1.0f, endSize, p.age / p.lifetime);
}

}  // namespace engine
