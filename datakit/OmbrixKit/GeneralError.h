#pragma once
// The kit's general exception: the data tables raise it for duplicate ids, unknown ids and tables that
// are not loaded yet.
#include <stdexcept>

namespace OmbrixKit {

class GeneralError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace OmbrixKit
