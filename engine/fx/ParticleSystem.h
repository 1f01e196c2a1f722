#pragma once
// Particles emitted from the object, simulated in world space each frame of scaled time. A cycle lasts
// Duration seconds: particles come at EmissionRate per second and in Bursts at set times. A looping
// system starts a new cycle at the end of each; turning Looping off lets the cycle in progress finish.
// Stop ends the emission and lets the living particles fade; IsPlaying holds while either goes on.
// The random stream is seeded by Seed, so a run repeats. The window presenter draws the particles as
// camera-facing squares.
#include "engine/core/AnimationCurve.h"
#include "engine/core/Color.h"
#include "engine/core/EnumValues.h"
#include "engine/core/Fields.h"
#include "engine/core/Methods.h"
#include "engine/core/Random.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Behaviour.h"

#include <cstdint>
#include <vector>

namespace eng {

enum class ParticleShape { Cone = 0, Sphere = 1 };
constexpr EnumRange<ParticleShape> EnumValues(ParticleShape) {
    return {ParticleShape::Cone, ParticleShape::Sphere};
}

struct ParticleBurst {
    float Time = 0.0f;
    int Count = 10;
    static constexpr auto Fields() {
        return FieldList{Tunable("Time", &ParticleBurst::Time), Tunable("Count", &ParticleBurst::Count)};
    }
};

struct Particle {
    Vector3 position;
    Vector3 velocity;
    float age = 0.0f;
    float lifetime = 1.0f;
    float size = 1.0f;
    Color color;
};

class ParticleSystem final : public Behaviour {
public:
    bool Looping = true;
    bool PlayOnAwake = true;
    float Duration = 1.0f;
    float EmissionRate = 10.0f;
    std::vector<ParticleBurst> Bursts;
    float StartLifetime = 1.0f;
    float StartSpeed = 2.0f;
    float StartSize = 0.2f;
    Color StartColor = Color(1.0f, 1.0f, 1.0f, 1.0f);
    float GravityModifier = 0.0f;
    ParticleShape Shape = ParticleShape::Cone;
    float ConeAngle = 25.0f; // degrees from the object's up axis
    float Radius = 0.1f;     // of the emitting disc or sphere
    // Multipliers over the particle's life, 0 to 1: size, and the colour towards EndColor.
    AnimationCurve SizeOverLifetime = AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
    Color EndColor = Color(1.0f, 1.0f, 1.0f, 0.0f);
    int MaxParticles = 200;
    std::uint64_t Seed = 1;

    static constexpr auto Fields() {
        return FieldList{Tunable("Looping", &ParticleSystem::Looping),
                         Tunable("PlayOnAwake", &ParticleSystem::PlayOnAwake),
                         Tunable("Duration", &ParticleSystem::Duration),
                         Tunable("EmissionRate", &ParticleSystem::EmissionRate),
                         Tunable("Bursts", &ParticleSystem::Bursts),
                         Tunable("StartLifetime", &ParticleSystem::StartLifetime),
                         Tunable("StartSpeed", &ParticleSystem::StartSpeed),
                         Tunable("StartSize", &ParticleSystem::StartSize),
                         Tunable("StartColor", &ParticleSystem::StartColor),
                         Tunable("GravityModifier", &ParticleSystem::GravityModifier),
                         Tunable("Shape", &ParticleSystem::Shape),
                         Tunable("ConeAngle", &ParticleSystem::ConeAngle),
                         Tunable("Radius", &ParticleSystem::Radius),
                         Tunable("SizeOverLifetime", &ParticleSystem::SizeOverLifetime),
                         Tunable("EndColor", &ParticleSystem::EndColor),
                         Tunable("MaxParticles", &ParticleSystem::MaxParticles),
                         Tunable("Seed", &ParticleSystem::Seed)};
    }
    static constexpr auto Methods() {
        return MethodList{Method("Play", &ParticleSystem::Play), Method("Stop", &ParticleSystem::Stop)};
    }

    // Starts a cycle from its beginning (particles already out live on).
    void Play();
    // Ends the emission; living particles finish their lives.
    void Stop();
    // Stop and remove every particle.
    void Clear();
    bool IsPlaying() const { return emitting_ || !particles_.empty(); }
    bool IsEmitting() const { return emitting_; }
    // Advances by dt seconds (Update passes the frame's scaled time).
    void Simulate(float dt);

    const std::vector<Particle>& Particles() const { return particles_; }
    // The drawn size and colour of a living particle.
    float SizeOf(const Particle& p) const;
    Color ColorOf(const Particle& p) const;

    static constexpr float Gravity = 9.81f;

protected:
    void OnCreated() override;
    void OnEnable() override;
    void Update() override;

private:
    void Emit(int count);

    Random random_;
    std::vector<Particle> particles_;
    bool emitting_ = false;
    float cycleTime_ = 0.0f;
    float emitDebt_ = 0.0f; // fractional particles owed to the rate
};

} // namespace eng
