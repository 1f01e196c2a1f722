#pragma once
// Directs the intro on the first start: its shots one after another, then the title.
#include "engine/scene/Behaviour.h"

class CinemaDirector final : public eng::Behaviour {
public:
    // Ends the intro at once (the skip button).
    void RemoveCinemaSpace();
};
