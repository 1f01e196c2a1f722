#pragma once
// Test helpers for the physics layer: a behaviour that writes down the physics calls its object gets, and
// builders for the bodies the tests stand on.
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "tests/support/TestWorld.h"

#include <functional>
#include <string>
#include <vector>

namespace eng::test {

class Recorder final : public Behaviour {
public:
    struct Call {
        std::string what;  // "TriggerEnter", "CollisionStay", "Hit", ...
        std::string other; // the other object's name
        Vector3 normal;    // first contact normal (collisions, hits)
        int contacts = 0;  // collisions
    };
    std::vector<Call> calls;
    // Runs after a call was written down.
    std::function<void(Recorder&, const Call&)> hook;

    int Count(std::string_view what) const {
        int n = 0;
        for (const Call& c : calls)
            n += c.what == what ? 1 : 0;
        return n;
    }
    std::vector<Call> Of(std::string_view what) const {
        std::vector<Call> out;
        for (const Call& c : calls)
            if (c.what == what)
                out.push_back(c);
        return out;
    }

    void OnTriggerEnter(Collider& other) override {
        Note({"TriggerEnter", other.GetGameObject().Name(), {}, 0});
    }
    void OnTriggerStay(Collider& other) override {
        Note({"TriggerStay", other.GetGameObject().Name(), {}, 0});
    }
    void OnTriggerExit(Collider& other) override {
        Note({"TriggerExit", other.GetGameObject().Name(), {}, 0});
    }
    void OnCollisionEnter(Collision& c) override { Note(FromCollision("CollisionEnter", c)); }
    void OnCollisionStay(Collision& c) override { Note(FromCollision("CollisionStay", c)); }
    void OnCollisionExit(Collision& c) override { Note(FromCollision("CollisionExit", c)); }
    void OnControllerColliderHit(ControllerColliderHit& hit) override {
        Note({"Hit", hit.GetGameObject().Name(), hit.Normal(), 1});
    }

private:
    static Call FromCollision(std::string what, Collision& c) {
        return {std::move(what), c.GetGameObject().Name(),
                c.ContactCount() > 0 ? c.GetContact(0).Normal : Vector3{}, c.ContactCount()};
    }
    void Note(Call call) {
        calls.push_back(std::move(call));
        if (hook)
            hook(*this, calls.back());
    }
};

inline GameObject& MakeBox(TestWorld& tw, std::string name, Vector3 position, Vector3 size,
                           Quaternion rotation = Quaternion::Identity()) {
    GameObject& go = tw.world().CreateObject(std::move(name));
    go.GetTransform().SetPositionAndRotation(position, rotation);
    go.AddComponent<BoxCollider>().Size(size);
    return go;
}

// A wide floor whose top face is y = 0.
inline GameObject& MakeGround(TestWorld& tw) {
    return MakeBox(tw, "Ground", {0, -0.5f, 0}, {100, 1, 100});
}

// A 2-unit capsule of radius 0.5 whose feet are at the object's position.
inline CharacterController& MakeCharacter(TestWorld& tw, Vector3 feet, std::string name = "Player") {
    GameObject& go = tw.world().CreateObject(std::move(name));
    go.GetTransform().Position(feet);
    auto& cc = go.AddComponent<CharacterController>();
    cc.Center({0, 1, 0});
    return cc;
}

inline GameObject& MakeSphere(TestWorld& tw, std::string name, Vector3 position, float radius, bool trigger) {
    GameObject& go = tw.world().CreateObject(std::move(name));
    go.GetTransform().Position(position);
    auto& s = go.AddComponent<SphereCollider>();
    s.Radius(radius);
    s.IsTrigger(trigger);
    return go;
}

// A slope rising towards +x at `degrees`, whose surface meets the ground (y = 0) at x = `foot`.
inline GameObject& MakeRamp(TestWorld& tw, float degrees, float foot, std::string name = "Ramp") {
    const Quaternion tilt = Quaternion::AngleAxis(degrees, Vector3::Forward());
    const Vector3 up = tilt * Vector3::Up();
    return MakeBox(tw, std::move(name), Vector3(foot, 0, 0) - up * 5.0f, {20, 10, 6}, tilt);
}

} // namespace eng::test
