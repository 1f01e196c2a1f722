/*
 * Runs a particle effect on the processor: each frame Update passes the scaled time to Simulate,
 * which moves and ages the living particles, removes the expired ones and then emits new ones.
 * Play, the emission rate and the bursts all create particles through Emit, which enforces
 * MaxParticles. cycleTime_ and emitDebt_ carry the emission's progress from one step to the next.
 */
#include "engine/fx/ParticleSystem.h"

#include "engine/core/Mathf.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <cmath>

namespace eng {

void ParticleSystem::OnCreated() {
    // Seeded here and not in Play, so a second Play continues the random stream instead of
    // repeating the first.
    random_.Seed(Seed);
    // A negative MaxParticles would turn into a huge size in the cast, hence the max with 0.
    particles_.reserve(static_cast<std::size_t>(std::max(0, MaxParticles)));
}

void ParticleSystem::OnEnable() {
    if (PlayOnAwake)
        Play();
}

void ParticleSystem::Update() {
    Simulate(GetWorld().GetClock().DeltaTime());
}

void ParticleSystem::Play() {
    emitting_ = true;
    cycleTime_ = 0.0f;
    emitDebt_ = 0.0f;
    // Simulate fires bursts strictly after the start of a step, so those at time 0 have to be
    // fired here.
    for (const ParticleBurst& b : Bursts)
        if (b.Time <= 0.0f)
            Emit(b.Count);
}

void ParticleSystem::Stop() {
    emitting_ = false;
}

void ParticleSystem::Clear() {
    emitting_ = false;
    particles_.clear();
}

void ParticleSystem::Emit(int count) {
    const Transform& t = GetTransform();
    const Vector3 origin = t.Position();
    const Quaternion rotation = t.Rotation();
    const std::size_t cap = static_cast<std::size_t>(std::max(0, MaxParticles));
    for (int i = 0; i < count && particles_.size() < cap; ++i) {
        Particle p;
        Vector3 local;
        Vector3 direction;
        if (Shape == ParticleShape::Sphere) {
            direction = random_.OnUnitSphere();
            local = direction * (Radius * random_.Value());
        } else {
            const Vector2 disc = random_.InsideUnitCircle();
            local = Vector3(disc.x, 0.0f, disc.y) * Radius;
            // The square root moves directions outward, as an even spread needs: a random value of
            // 0.25 gives half of ConeAngle, not a quarter.
            const float spread = ConeAngle * Mathf::Deg2Rad * std::sqrt(random_.Value());
            const float around = random_.Range(0.0f, 2.0f * Mathf::Pi);
            direction = Vector3(std::sin(spread) * std::cos(around), std::cos(spread),
                                std::sin(spread) * std::sin(around));
        }
        p.position = origin + rotation * local;
        p.velocity = rotation * direction * StartSpeed;
        // Kept above zero because SizeOf and ColorOf divide by it.
        p.lifetime = std::max(StartLifetime, 1e-3f);
        p.size = StartSize;
        p.color = StartColor;
        particles_.push_back(p);
    }
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0.0f)
        return;
    const Vector3 fall = Vector3::Down() * (Gravity * GravityModifier * dt);
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity = p.velocity + fall;
        p.position = p.position + p.velocity * dt;
    }
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.age >= p.lifetime; }),
                     particles_.end());
    if (!emitting_)
        return;
    // A zero duration would make steps of length 0, and the loop below would never use up the time
    // left.
    const float duration = std::max(Duration, 1e-3f);
    float left = dt;
    while (left > 0.0f && emitting_) {
        // A step stops at the end of the cycle, so a long frame skips nothing: 2.5 s from the
        // start of a looping 1 s cycle runs as 1, 1 and 0.5.
        const float step = std::min(left, duration - cycleTime_);
        const float from = cycleTime_;
        cycleTime_ += step;
        left -= step;
        emitDebt_ += EmissionRate * step;
        // Whole particles are emitted and the fraction is kept: at 10 per second and 0.016 s steps
        // the debt passes 1 on the seventh step and leaves 0.12.
        const int due = static_cast<int>(emitDebt_);
        emitDebt_ -= static_cast<float>(due);
        Emit(due);
        for (const ParticleBurst& b : Bursts)
            if (b.Time > from && b.Time <= cycleTime_)
                Emit(b.Count);
        if (cycleTime_ >= duration) {
            if (!Looping) {
                emitting_ = false;
                break;
            }
            cycleTime_ = 0.0f;
            for (const ParticleBurst& b : Bursts)
                if (b.Time <= 0.0f)
                    Emit(b.Count);
        }
    }
}

float ParticleSystem::SizeOf(const Particle& p) const {
    return p.size * SizeOverLifetime.Evaluate(p.age / p.lifetime);
}

Color ParticleSystem::ColorOf(const Particle& p) const {
    const float t = Mathf::Clamp01(p.age / p.lifetime);
    const Color c = p.color;
    // EndColor multiplies the start colour: alpha 1 with an EndColor alpha of 0 is 0.5 at half
    // life.
    return Color(c.r + (EndColor.r * c.r - c.r) * t, c.g + (EndColor.g * c.g - c.g) * t,
                 c.b + (EndColor.b * c.b - c.b) * t, c.a + (EndColor.a * c.a - c.a) * t);
}

} // namespace eng
