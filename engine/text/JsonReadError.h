#pragma once
// A JSON text that does not read as the record asked for: malformed text, or a value of the wrong kind
// (the message names the key).
#include <stdexcept>

namespace eng {

class JsonReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace eng
