#pragma once
// Delivers one physics callback to every enabled behaviour of an object, as the engine delivers its other
// calls: an exception ends that call only (it is logged), and once the object has gone inactive its
// behaviours get nothing more.
#include "engine/core/Ref.h"
#include "engine/scene/GameObject.h"

#include <exception>
#include <string_view>
#include <vector>

namespace eng {

class CallbackSender {
public:
    template <class F>
    static void Send(GameObject& object, std::string_view step, F&& call) {
        const Ref<GameObject> target(object);
        Batch batch(object);
        for (const Ref<Behaviour>& ref : batch.Behaviours()) {
            if (!target || !target->ActiveInHierarchy())
                return;
            Behaviour* b = ref.Get();
            if (!b || !b->IsActiveAndEnabled())
                continue;
            try {
                call(*b);
            } catch (const std::exception& e) {
                Report(*b, step, e.what());
            } catch (...) {
                Report(*b, step, nullptr);
            }
        }
    }

private:
    // The object's behaviours as the call began; handlers may add or remove components meanwhile. The lists
    // are pooled by nesting depth (a handler may move a controller, which reports again), so a frame of
    // reports allocates nothing once warm.
    class Batch {
    public:
        explicit Batch(GameObject& object);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
        const std::vector<Ref<Behaviour>>& Behaviours() const { return *list_; }

    private:
        std::vector<Ref<Behaviour>>* list_;
    };

    static void Report(const Behaviour& b, std::string_view step, const char* what);
};

} // namespace eng
