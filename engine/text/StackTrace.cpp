/*
 * Collects up to 64 return addresses, turns them into symbol text and joins them with line feeds,
 * falling back to a fixed line when either step yields nothing.
 */
#include "engine/text/StackTrace.h"

#include <cstdlib>
#include <execinfo.h>
#include <memory>

namespace eng {

std::string StackTrace::Capture() {
    constexpr int MaxFrames = 64;
    void* frames[MaxFrames];
    const int count = backtrace(frames, MaxFrames);
    // The first frame is this function.
    if (count <= 1)
        return Unavailable;
    // backtrace_symbols returns one malloc'ed block holding both array and strings, so a single
    // free releases it all.
    std::unique_ptr<char*, decltype(&std::free)> symbols(backtrace_symbols(frames + 1, count - 1),
                                                         &std::free);
    if (!symbols)
        return Unavailable;
    std::string out;
    for (int i = 0; i < count - 1; ++i) {
        if (i > 0)
            out += '\n';
        out += "  at ";
        out += symbols.get()[i];
    }
    return out;
}

} // namespace eng
