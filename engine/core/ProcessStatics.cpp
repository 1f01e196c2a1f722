/*
 * Keeps each registered reset function once and runs them in order of registration.
 */
#include "engine/core/ProcessStatics.h"

#include <algorithm>
#include <vector>

namespace eng {
namespace {
std::vector<ProcessStatics::ResetFn>& Resets() {
    static std::vector<ProcessStatics::ResetFn> resets;
    return resets;
}
} // namespace

void ProcessStatics::Register(ResetFn reset) {
    auto& r = Resets();
    if (std::find(r.begin(), r.end(), reset) == r.end())
        r.push_back(reset);
}

void ProcessStatics::ResetAll() {
    // A reset function must not register a new one: growing the vector would invalidate this loop.
    for (ResetFn reset : Resets())
        reset();
}

} // namespace eng
