#pragma once
// A behaviour that writes each engine call it receives into a shared journal, and can act on a call.
#include "engine/core/TypeRegistry.h"
#include "engine/scene/World.h"

#include <functional>
#include <string>
#include <vector>

namespace eng::test {

inline std::vector<std::string>& Journal() {
    static std::vector<std::string> lines;
    return lines;
}

class Probe : public Behaviour {
public:
    std::string Label = "probe";
    // Runs after the call named `step` was written down.
    std::function<void(Probe&, std::string_view step)> Hook;

    static constexpr auto Fields() { return FieldList{Tunable("Label", &Probe::Label)}; }

    void Note(std::string_view step) {
        Journal().push_back(Label + ":" + std::string(step));
        if (Hook)
            Hook(*this, step);
    }

protected:
    void OnCreated() override { Note("created"); }
    void OnEnable() override { Note("enable"); }
    void Start() override { Note("start"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroyed() override { Note("destroyed"); }
    void OnAppQuit() override { Note("quit"); }
    void OnAppPause(bool paused) override { Note(paused ? "pause" : "resume"); }
    void OnAppFocus(bool focused) override { Note(focused ? "focus" : "blur"); }
};

// A probe with per-frame steps.
class Ticker : public Probe {
protected:
    void Update() override { Note("update"); }
    void LateUpdate() override { Note("late"); }
};

inline void RegisterProbes() {
    TypeRegistry::Default().Register<Probe>();
    TypeRegistry::Default().Register<Ticker>();
}

} // namespace eng::test
