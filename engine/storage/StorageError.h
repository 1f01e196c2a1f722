#pragma once
// Raised by the reads that have no default: a packaged store that is missing or unreadable, or an entry
// it does not hold. The save store itself never raises; it reports and goes on.
#include <stdexcept>
#include <string>

namespace eng {

class StorageError : public std::runtime_error {
public:
    explicit StorageError(const std::string& message) : std::runtime_error(message) {}
};

} // namespace eng
