#pragma once
// The window presenter could not start: no video device, no OpenGL 3.3 context, or a GL resource it
// needs could not be made. The message says which, for one line to the user.
#include <stdexcept>

namespace eng {

class PresenterError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace eng
