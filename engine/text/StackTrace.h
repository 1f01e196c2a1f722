#pragma once
// The calling thread's stack as text, one frame a line, for error logs.
#include <string>

namespace eng {

class StackTrace {
public:
    // The frames above the caller, or one line saying that no trace is available.
    static std::string Capture();

    static constexpr const char* Unavailable = "(no stack trace available)";
};

} // namespace eng
