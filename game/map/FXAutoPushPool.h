#pragma once
// A marker that effect templates may carry; it does nothing.
#include "engine/scene/Behaviour.h"

class FXAutoPushPool final : public eng::Behaviour {};
