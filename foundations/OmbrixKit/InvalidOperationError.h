#pragma once
// The kit's invalid-operation error.
#include <stdexcept>

namespace OmbrixKit {

class InvalidOperationError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

} // namespace OmbrixKit
