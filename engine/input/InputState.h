#pragma once
// The world's input state, sampled once per frame: keys (went down, held, went up this frame), the
// named axes "Horizontal", "Vertical", "Mouse X" and "Mouse Y", pointers with ids (mouse and touches)
// and the cursor lock. Events arrive from the window presenter or from scripted input between frames.
#include "engine/core/Vector2.h"
#include "engine/input/KeyCode.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class PointerPhase { Began, Moved, Stationary, Ended };

struct Pointer {
    int id = 0;
    Vector2 position;
    Vector2 delta;
    PointerPhase phase = PointerPhase::Began;
};

enum class CursorLockMode { None, Locked, Confined };

class InputState {
public:
    // Events for the next sampled frame.
    void KeyDown(KeyCode key);
    void KeyUp(KeyCode key);
    void PointerDown(int id, Vector2 position);
    void PointerMove(int id, Vector2 position);
    void PointerUp(int id, Vector2 position);
    void PointerUp(int id);
    void MouseDelta(Vector2 delta);
    // A click on a screen button named by its object path, for scripted runs.
    void ClickButton(std::string path);

    // Frame phase: applies the queued events.
    void Sample(float deltaTime);

    bool GetKey(KeyCode key) const { return held_[Index(key)]; }
    bool GetKeyDown(KeyCode key) const { return down_[Index(key)]; }
    bool GetKeyUp(KeyCode key) const { return up_[Index(key)]; }
    bool AnyKeyDown() const;
    // Smoothed axes; unknown names read 0.
    float GetAxis(std::string_view name) const;
    float GetAxisRaw(std::string_view name) const;

    const std::vector<Pointer>& Pointers() const { return pointers_; }
    const Pointer* FindPointer(int id) const;
    Vector2 MousePosition() const { return mousePosition_; }
    // Button clicks of this frame (scripted); the UI routes them.
    const std::vector<std::string>& ButtonClicks() const { return clicks_; }

    // The screen the pointer positions are measured on, in pixels; the presenter keeps it at its window's
    // size, and a run without a window uses the default.
    Vector2 ScreenSize() const { return screenSize_; }
    void ScreenSize(Vector2 size) { screenSize_ = size; }
    static constexpr Vector2 DefaultScreenSize{1280.0f, 720.0f};

    CursorLockMode LockState() const { return lockState_; }
    void LockState(CursorLockMode mode) { lockState_ = mode; }
    bool CursorVisible() const { return cursorVisible_; }
    void CursorVisible(bool visible) { cursorVisible_ = visible; }

private:
    static std::size_t Index(KeyCode key) { return static_cast<std::size_t>(key); }
    float RawAxis(int axis) const;

    struct Event {
        enum class Kind { KeyDown, KeyUp, PointerDown, PointerMove, PointerUp, MouseDelta } kind;
        KeyCode key = KeyCode::None;
        int id = 0;
        Vector2 value;
        bool hasPosition = true;
    };
    static constexpr std::size_t KeyCount = static_cast<std::size_t>(KeyCode::Count);

    std::vector<Event> queue_;
    std::vector<std::string> queuedClicks_;
    std::vector<std::string> clicks_;
    std::array<bool, KeyCount> held_{};
    std::array<bool, KeyCount> down_{};
    std::array<bool, KeyCount> up_{};
    std::vector<Pointer> pointers_;
    Vector2 mousePosition_;
    Vector2 mouseDelta_;
    std::array<float, 2> smoothed_{};
    Vector2 screenSize_ = DefaultScreenSize;
    CursorLockMode lockState_ = CursorLockMode::None;
    bool cursorVisible_ = true;
};

} // namespace eng
