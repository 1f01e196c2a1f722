#pragma once
// The demo scene's character: arrow keys or WASD walk it over the ground, Space jumps, X spins, G knocks it
// over (it gets up by itself), C switches to the side camera and back (the brain blends), M mutes and
// unmutes the music. It drives its animator by
// parameters (Velocity, Jump, OnGround) and the clips call back for footsteps, wings and landings.
#include "engine/anim/Animator.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Fields.h"
#include "engine/core/Methods.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

class DemoClimber final : public eng::Behaviour {
public:
    float MoveSpeed = 2.5f;
    float JumpSpeed = 6.5f;
    float Gravity = -15.0f;
    eng::Ref<eng::Animator> Anim;
    eng::Ref<eng::Transform> CameraTarget; // follows the character without turning with it
    eng::Ref<eng::GameObject> SideCamera;
    eng::Ref<eng::AudioMixer> MusicMixer;
    eng::Ref<eng::AudioSource> SFX_Jump;
    eng::Ref<eng::AudioSource> SFX_FootStep;
    eng::Ref<eng::AudioSource> SFX_Landing;
    eng::Ref<eng::AudioSource> SFX_Wing;
    eng::Ref<eng::ParticleSystem> RunSmoke;
    eng::Ref<eng::ParticleSystem> LandingBurst;

    static constexpr auto Fields() {
        return eng::FieldList{eng::Tunable("MoveSpeed", &DemoClimber::MoveSpeed),
                              eng::Tunable("JumpSpeed", &DemoClimber::JumpSpeed),
                              eng::Tunable("Gravity", &DemoClimber::Gravity),
                              eng::Tunable("Anim", &DemoClimber::Anim),
                              eng::Tunable("CameraTarget", &DemoClimber::CameraTarget),
                              eng::Tunable("SideCamera", &DemoClimber::SideCamera),
                              eng::Tunable("MusicMixer", &DemoClimber::MusicMixer),
                              eng::Tunable("SFX_Jump", &DemoClimber::SFX_Jump),
                              eng::Tunable("SFX_FootStep", &DemoClimber::SFX_FootStep),
                              eng::Tunable("SFX_Landing", &DemoClimber::SFX_Landing),
                              eng::Tunable("SFX_Wing", &DemoClimber::SFX_Wing),
                              eng::Tunable("RunSmoke", &DemoClimber::RunSmoke),
                              eng::Tunable("LandingBurst", &DemoClimber::LandingBurst)};
    }
    static constexpr auto Methods() {
        return eng::MethodList{eng::Method("PlaySound_FootStep", &DemoClimber::PlaySound_FootStep),
                               eng::Method("PlaySound_Wing", &DemoClimber::PlaySound_Wing),
                               eng::Method("PlaySound_Landing", &DemoClimber::PlaySound_Landing),
                               eng::Method("PlayEffect_Landing", &DemoClimber::PlayEffect_Landing)};
    }

    void PlaySound_FootStep();
    void PlaySound_Wing();
    void PlaySound_Landing();
    void PlayEffect_Landing();

protected:
    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    static void Play(const eng::Ref<eng::AudioSource>& source);

    float groundY_ = 0.0f; // where it stood at start; the demo's ground is flat
    float verticalSpeed_ = 0.0f;
    bool grounded_ = true;
    bool musicMuted_ = false;
};
