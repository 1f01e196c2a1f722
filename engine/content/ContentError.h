#pragma once
// Bad content: every problem found in a file, one line each, naming the file, the object path and the
// field.
#include <stdexcept>
#include <string>
#include <vector>

namespace eng {

class ContentError : public std::runtime_error {
public:
    explicit ContentError(std::vector<std::string> lines);
    const std::vector<std::string>& Lines() const { return lines_; }

private:
    std::vector<std::string> lines_;
};

} // namespace eng
