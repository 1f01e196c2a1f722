/*
 * Moves a character by the input axes each frame and keeps its animator, sounds and particles in
 * step. Update reads the animator state first, then walks, then jumps and falls, so the OnGround
 * and smoke values it sets next already reflect this frame's landing. Height is worked out against
 * the ground height taken in Start, without collision. Unset references are skipped, so a scene
 * may leave parts out.
 */
#include "app/cloudclimb/DemoClimber.h"

#include "engine/core/Mathf.h"
#include "engine/scene/Input.h"
#include "engine/scene/Time.h"

#include <cmath>

void DemoClimber::Play(const eng::Ref<eng::AudioSource>& source) {
    if (eng::AudioSource* s = source.Get())
        s->Play();
}

void DemoClimber::PlaySound_FootStep() {
    Play(SFX_FootStep);
}

void DemoClimber::PlaySound_Wing() {
    Play(SFX_Wing);
}

void DemoClimber::PlaySound_Landing() {
    Play(SFX_Landing);
}

void DemoClimber::PlayEffect_Landing() {
    if (eng::ParticleSystem* burst = LandingBurst.Get()) {
        burst->GetTransform().Position(GetTransform().Position());
        burst->Play();
    }
}

void DemoClimber::Start() {
    groundY_ = GetTransform().Position().y;
}

void DemoClimber::Update() {
    using eng::Input;
    using eng::KeyCode;
    const float dt = eng::Time::DeltaTime();
    eng::Vector3 move(Input::GetAxisRaw("Horizontal"), 0.0f, Input::GetAxisRaw("Vertical"));
    const float amount = eng::Mathf::Min(move.Magnitude(), 1.0f);
    eng::Transform& t = GetTransform();
    const eng::AnimatorStateInfo state =
        Anim ? Anim->GetCurrentAnimatorStateInfo() : eng::AnimatorStateInfo{};
    const bool knockedOver = state.IsName("PushBack") || state.IsName("GetUp");
    // Being knocked over stops the walking alone; a jump is still accepted below.
    if (amount > eng::Mathf::ZeroLength && !knockedOver) {
        // Direction and strength are split so that diagonals gain no speed: axes of (1, 1) have
        // length 1.41, amount is capped at 1, and the climber moves 2.5 units per second with the
        // default MoveSpeed. The length test above also keeps this division away from zero.
        move = move * (1.0f / move.Magnitude());
        t.Position(t.Position() + move * (MoveSpeed * amount * dt));
        t.Rotation(eng::Quaternion::Slerp(t.Rotation(), eng::Quaternion::LookRotation(move), 10.0f * dt));
    }
    if (Input::GetKeyDown(KeyCode::Space) && grounded_) {
        verticalSpeed_ = JumpSpeed;
        grounded_ = false;
        Play(SFX_Jump);
        if (Anim)
            Anim->SetTrigger("Jump");
    }
    if (!grounded_) {
        // Speed changes before height does, so the jump's first frame already includes gravity.
        // With the defaults, 6.5 up against -15 gives a rise of about 1.4 units and roughly 0.87
        // seconds in the air.
        verticalSpeed_ += Gravity * dt;
        eng::Vector3 p = t.Position();
        p.y += verticalSpeed_ * dt;
        if (p.y <= groundY_) {
            p.y = groundY_;
            verticalSpeed_ = 0.0f;
            grounded_ = true;
        }
        t.Position(p);
    }
    if (Anim) {
        Anim->SetFloat("Velocity", amount);
        Anim->SetBool("OnGround", grounded_);
    }
    if (eng::ParticleSystem* smoke = RunSmoke.Get()) {
        const bool running = grounded_ && amount > 0.1f;
        if (running && !smoke->IsEmitting())
            smoke->Play();
        smoke->Looping = running; // off lets the puff in progress finish
    }
    if (Anim && grounded_ && Input::GetKeyDown(KeyCode::X))
        Anim->SetTrigger("Spin");
    if (Anim && grounded_ && Input::GetKeyDown(KeyCode::G))
        Anim->SetTrigger("PushBack");
    if (Input::GetKeyDown(KeyCode::C))
        if (eng::GameObject* side = SideCamera.Get())
            side->SetActive(!side->ActiveSelf());
    if (Input::GetKeyDown(KeyCode::M)) {
        musicMuted_ = !musicMuted_;
        if (eng::AudioMixer* mixer = MusicMixer.Get())
            mixer->SetFloat("Volume", musicMuted_ ? eng::AudioMixer::SilentDecibels : 0.0f);
    }
}

void DemoClimber::LateUpdate() {
    if (eng::Transform* target = CameraTarget.Get())
        target->Position(GetTransform().Position() + eng::Vector3(0.0f, 1.0f, 0.0f));
}
