#pragma once
// Helpers shared by the files of World: the walk of a tree and the type name used in error lines.
#include "engine/scene/GameObject.h"

#include <string_view>
#include <vector>

namespace eng::detail {

inline std::string_view TypeNameOfObject(const Object& o) {
    return o.Type() ? o.Type()->Name() : std::string_view("Component");
}

// Pre-order list of a tree's objects (parents before children).
inline void CollectTree(GameObject& root, std::vector<GameObject*>& out) {
    out.push_back(&root);
    for (Transform* child : root.GetTransform().Children())
        CollectTree(child->GetGameObject(), out);
}

} // namespace eng::detail
