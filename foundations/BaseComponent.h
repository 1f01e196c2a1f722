#pragma once
// A component whose destruction step lets go of everything its fields hold: collections are emptied
// (for every other holder too), then every field that is not a primitive returns to its default.
// The fields are those its most derived type lists in Fields().
#include "engine/scene/Behaviour.h"

class BaseComponent : public eng::Behaviour {
public:
    BaseComponent() = default;

protected:
    void OnDestroyed() override;
};
