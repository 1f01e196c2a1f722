#pragma once
// A listener handed to a stand-in SDK, kept as an engine reference: a listener that was destroyed
// before the answer came gets nothing. Listeners are engine objects (the managers are components).
#include "engine/core/Ref.h"

#include <stdexcept>

namespace sdk {

template <class L>
class ListenerRef {
public:
    ListenerRef() = default;
    explicit ListenerRef(L& listener) {
        auto* object = dynamic_cast<eng::Object*>(&listener);
        if (!object)
            throw std::invalid_argument("a service listener must be an engine object");
        ref_ = eng::Ref<eng::Object>(object);
    }
    // The listener, or null once it is gone.
    L* Get() const { return dynamic_cast<L*>(ref_.Get()); }
    bool IsSet() const { return ref_.IsSet(); }

private:
    eng::Ref<eng::Object> ref_;
};

} // namespace sdk
