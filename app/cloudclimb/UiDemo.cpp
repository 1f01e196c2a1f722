/*
 * Turns widget events and keys into changes of the scene's objects. OnSpeedChanged stores the
 * speed that Update multiplies into each step of the walker, and the F key only flips CoverShown,
 * which the fade then follows over the next frames. References that resolve to nothing are
 * skipped.
 */
#include "app/cloudclimb/UiDemo.h"

#include "engine/input/KeyCode.h"
#include "engine/scene/Input.h"
#include "engine/scene/Time.h"

#include <string>

void UiDemo::OnClick_Count() {
    ++Clicks;
    if (eng::Text* label = ClickLabel.Get())
        label->Value("Clicks: " + std::to_string(Clicks));
}

void UiDemo::OnSpeedChanged(float value) {
    Speed = value;
    // The label truncates, so 4.9 reads 4 while Speed keeps 4.9.
    if (eng::Text* label = SpeedLabel.Get())
        label->Value("Speed <b>" + std::to_string(static_cast<int>(value)) + "</b>");
}

void UiDemo::Update() {
    const float dt = eng::Time::DeltaTime();
    if (Joystick* stick = Stick.Get())
        if (eng::GameObject* walker = Walker.Get()) {
            const eng::Vector2 d = stick->Direction();
            walker->GetTransform().Translate(eng::Vector3(d.x, 0, d.y) * (Speed * dt), eng::Space::World);
        }
    if (eng::Input::GetKeyDown(eng::KeyCode::H))
        if (eng::GameObject* stats = Stats.Get())
            stats->SetActive(!stats->ActiveSelf());
    if (eng::Input::GetKeyDown(eng::KeyCode::F))
        CoverShown = !CoverShown;
    if (eng::Image* cover = Cover.Get()) {
        // Written unclamped, as the screen fade does; drawing clamps it.
        eng::Color c = cover->Color();
        const float target = CoverShown ? 1.0f : 0.0f;
        if (c.a < target)
            c.a += dt * FadeSpeed;
        else if (c.a > target)
            c.a -= dt * FadeSpeed;
        // Snaps an overshoot to the target; otherwise an alpha of 1.015 would step down again next
        // frame and flicker around 1.
        if ((CoverShown && c.a >= 1.0f) || (!CoverShown && c.a <= 0.0f))
            c.a = target;
        cover->Color(c);
        cover->RaycastTarget(CoverShown);
    }
}
