/*
 * Queues input events as they arrive and applies them in one go in Sample, so the answers stay the
 * same for the whole frame. Sample first clears what lasted one frame, then replays the queue in
 * arrival order, then moves the smoothed axes from the resulting held keys. The getters only read
 * that state.
 */
#include "engine/input/InputState.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

// Keyboard axes move toward their target at this many units per second and snap to 0 on reversal.
constexpr float AxisSensitivity = 3.0f;
// Used when no key of the axis is held or opposite keys cancel: a full axis falls back to 0 in a
// third of a second.
constexpr float AxisGravity = 3.0f;
constexpr float MouseSensitivity = 0.1f;

float Toward(float current, float target, float maxStep) {
    // Landing on the target when it is within one step prevents overshooting and jitter around it.
    if (std::fabs(target - current) <= maxStep)
        return target;
    return current + (target > current ? maxStep : -maxStep);
}

} // namespace

void InputState::KeyDown(KeyCode key) {
    queue_.push_back({Event::Kind::KeyDown, key, 0, {}, false});
}
void InputState::KeyUp(KeyCode key) {
    queue_.push_back({Event::Kind::KeyUp, key, 0, {}, false});
}
void InputState::PointerDown(int id, Vector2 position) {
    queue_.push_back({Event::Kind::PointerDown, KeyCode::None, id, position, true});
}
void InputState::PointerMove(int id, Vector2 position) {
    queue_.push_back({Event::Kind::PointerMove, KeyCode::None, id, position, true});
}
void InputState::PointerUp(int id, Vector2 position) {
    queue_.push_back({Event::Kind::PointerUp, KeyCode::None, id, position, true});
}
void InputState::PointerUp(int id) {
    // Without a position, Sample leaves the pointer's last position and delta alone.
    queue_.push_back({Event::Kind::PointerUp, KeyCode::None, id, {}, false});
}
void InputState::MouseDelta(Vector2 delta) {
    queue_.push_back({Event::Kind::MouseDelta, KeyCode::None, 0, delta, true});
}
void InputState::ClickButton(std::string path) {
    queuedClicks_.push_back(std::move(path));
}

void InputState::Sample(float deltaTime) {
    down_.fill(false);
    up_.fill(false);
    clicks_.clear();
    // The queue receives the vector just cleared, so each click is reported for one frame.
    clicks_.swap(queuedClicks_);
    // An ended pointer stays readable for the frame in which it ended and is dropped here at the
    // next sample.
    std::erase_if(pointers_, [](const Pointer& p) { return p.phase == PointerPhase::Ended; });
    for (Pointer& p : pointers_) {
        p.phase = PointerPhase::Stationary;
        p.delta = Vector2{0.0f, 0.0f};
    }
    mouseDelta_ = Vector2{0.0f, 0.0f};

    for (const Event& e : queue_) {
        switch (e.kind) {
        case Event::Kind::KeyDown:
            // Repeated key-down events for a held key are ignored. A press and release in one
            // batch sets both down_ and up_ and leaves held_ false, so a quick tap still shows.
            if (!held_[Index(e.key)]) {
                held_[Index(e.key)] = true;
                down_[Index(e.key)] = true;
            }
            break;
        case Event::Kind::KeyUp:
            if (held_[Index(e.key)]) {
                held_[Index(e.key)] = false;
                up_[Index(e.key)] = true;
            }
            break;
        case Event::Kind::PointerDown: {
            // A pointer going down again under the same id replaces the old record, which keeps
            // ids unique.
            std::erase_if(pointers_, [&](const Pointer& p) { return p.id == e.id; });
            pointers_.push_back(Pointer{e.id, e.value, Vector2{0.0f, 0.0f}, PointerPhase::Began});
            mousePosition_ = e.value;
            break;
        }
        case Event::Kind::PointerMove:
            for (Pointer& p : pointers_) {
                if (p.id != e.id)
                    continue;
                // Several moves in a frame add up: from x = 10 to 13 and then 18 gives a delta of
                // 8.
                p.delta = p.delta + (e.value - p.position);
                p.position = e.value;
                // A pointer that went down this frame stays Began even if it also moved, so
                // readers do not miss its start.
                if (p.phase != PointerPhase::Began)
                    p.phase = PointerPhase::Moved;
            }
            // Set even when no pointer has this id, so the cursor is followed with no button
            // pressed.
            mousePosition_ = e.value;
            break;
        case Event::Kind::PointerUp:
            for (Pointer& p : pointers_) {
                if (p.id != e.id)
                    continue;
                if (e.hasPosition) {
                    p.delta = p.delta + (e.value - p.position);
                    p.position = e.value;
                }
                p.phase = PointerPhase::Ended;
            }
            break;
        case Event::Kind::MouseDelta:
            mouseDelta_ = mouseDelta_ + e.value;
            break;
        }
    }
    queue_.clear();

    for (int axis = 0; axis < 2; ++axis) {
        const float raw = RawAxis(axis);
        float& s = smoothed_[static_cast<std::size_t>(axis)];
        // On reversal the old value is dropped before the step: 0.6 with raw -1 and a 0.05 step
        // becomes -0.05, not 0.55.
        if (raw != 0.0f && s != 0.0f && (raw > 0.0f) != (s > 0.0f))
            s = 0.0f;
        s = raw != 0.0f ? Toward(s, raw, AxisSensitivity * deltaTime)
                        : Toward(s, 0.0f, AxisGravity * deltaTime);
    }
}

float InputState::RawAxis(int axis) const {
    const bool plus = axis == 0 ? (GetKey(KeyCode::D) || GetKey(KeyCode::RightArrow))
                                : (GetKey(KeyCode::W) || GetKey(KeyCode::UpArrow));
    const bool minus = axis == 0 ? (GetKey(KeyCode::A) || GetKey(KeyCode::LeftArrow))
                                 : (GetKey(KeyCode::S) || GetKey(KeyCode::DownArrow));
    // Opposite keys held together cancel to 0.
    return (plus ? 1.0f : 0.0f) - (minus ? 1.0f : 0.0f);
}

bool InputState::AnyKeyDown() const {
    // Tests the keys that went down this frame; one held from earlier does not count.
    return std::any_of(down_.begin(), down_.end(), [](bool b) { return b; });
}

float InputState::GetAxis(std::string_view name) const {
    if (name == "Horizontal")
        return smoothed_[0];
    if (name == "Vertical")
        return smoothed_[1];
    // The mouse axes have no smoothing, so both getters return the same for them.
    return GetAxisRaw(name);
}

float InputState::GetAxisRaw(std::string_view name) const {
    if (name == "Horizontal")
        return RawAxis(0);
    if (name == "Vertical")
        return RawAxis(1);
    if (name == "Mouse X")
        return mouseDelta_.x * MouseSensitivity;
    if (name == "Mouse Y")
        return mouseDelta_.y * MouseSensitivity;
    return 0.0f;
}

const Pointer* InputState::FindPointer(int id) const {
    for (const Pointer& p : pointers_)
        if (p.id == id)
            return &p;
    return nullptr;
}

} // namespace eng
