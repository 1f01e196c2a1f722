/*
 * Picks a viewpoint from elapsed game time and copies its pose, wrapping round after the last.
 */
#include "tools/coursegen/CourseViewer.h"

#include "engine/scene/World.h"

#include <cmath>

namespace coursegen {

void CourseViewer::Update() {
    if (Viewpoints.empty())
        return;
    const float span = SecondsPerView > 0.0f ? SecondsPerView : 1.0f;
    const auto index = static_cast<std::size_t>(std::floor(elapsed_ / span)) % Viewpoints.size();
    // Advanced after the index is taken, so the first update shows viewpoint 0.
    elapsed_ += GetWorld().GetClock().DeltaTime();
    if (eng::Transform* view = Viewpoints[index].Get())
        GetTransform().SetPositionAndRotation(view->Position(), view->Rotation());
}

} // namespace coursegen
