#pragma once
// The table kit's own exception type, offered to table code; the kit itself raises GeneralError.
#include "datakit/OmbrixKit/GeneralError.h"

#include <string>

namespace OmbrixKit {

class AbstractDataException : public GeneralError {
public:
    explicit AbstractDataException(const std::string& message) : GeneralError(message) {}
};

} // namespace OmbrixKit
