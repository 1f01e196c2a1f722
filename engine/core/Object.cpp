/*
 * Ties an object's table slot to its lifetime and numbers objects upwards from 1.
 */
#include "engine/core/Object.h"

namespace eng {
namespace {
int nextInstanceId = 1;
}

Object::Object() : handle_(ObjectTable::Add(this)), instanceId_(nextInstanceId++) {}

Object::~Object() {
    // Has no effect if the handle was already released, as the table ignores stale handles.
    ReleaseHandle();
}

void Object::ReleaseHandle() noexcept {
    ObjectTable::Remove(handle_);
}

} // namespace eng
