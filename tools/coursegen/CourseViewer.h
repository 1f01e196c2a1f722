#pragma once
// Looks at the course from its viewpoints in turn: the camera of the map-editor scene takes each
// viewpoint's pose for SecondsPerView seconds of game time, then the next, round and round.
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Transform.h"

#include <vector>

namespace coursegen {

class CourseViewer final : public eng::Behaviour {
public:
    std::vector<eng::Ref<eng::Transform>> Viewpoints;
    float SecondsPerView = 1.0f;

    static constexpr auto Fields() {
        return eng::FieldList{eng::Tunable("Viewpoints", &CourseViewer::Viewpoints),
                              eng::Tunable("SecondsPerView", &CourseViewer::SecondsPerView)};
    }

protected:
    void Update() override;

private:
    float elapsed_ = 0.0f;
};

} // namespace coursegen
