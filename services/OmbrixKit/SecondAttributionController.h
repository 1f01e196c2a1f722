#pragma once
// The second attribution SDK's component; it has no behaviour.
#include "engine/scene/Behaviour.h"

namespace OmbrixKit {

class SecondAttributionController final : public eng::Behaviour {};

} // namespace OmbrixKit
