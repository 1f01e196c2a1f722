/*
 * Builds the route by pairing map records with the root colliders of their pool templates. The
 * base camp goes in first, so it holds index 0, then the grounds by ascending UniqueID. Check
 * points come last, because each finds its ground through GroundUnder, which needs the finished
 * path. Without a map manager, pools, camp or camp collider the route stays empty, while a record
 * with no usable template is merely skipped.
 */
#include "tools/bot/CourseRoute.h"

#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/flow/CheckPoint.h"
#include "game/map/GameMapManager.h"
#include "game/map/ResourceManager.h"
#include "game/map/StepGround.h"

#include <algorithm>
#include <cmath>

namespace bot {

namespace {

// The solid box of a template's root collider placed by a record; the course turns grounds about the
// vertical only.
coursegen::Solid Placed(const eng::BoxCollider& box, const StepGroundData& record) {
    const eng::Vector3 size = box.Size();
    const eng::Vector3 s = record.Scale;
    const eng::Vector3 c = box.Center();
    // The collider's center is local to the template, so it is scaled, then turned, before the
    // record's position is added.
    const eng::Vector3 offset =
        eng::Quaternion::Euler(record.Euler) * eng::Vector3{c.x * s.x, c.y * s.y, c.z * s.z};
    // Half extents, kept positive under a mirrored scale: size 4 at scale -1.5 gives 3.
    return {record.Position + offset,
            {std::abs(size.x * s.x) * 0.5f, std::abs(size.y * s.y) * 0.5f, std::abs(size.z * s.z) * 0.5f},
            record.Euler.y};
}

bool IsGround(const eng::GameObject& templ) {
    const eng::BoxCollider* box = templ.GetComponent<eng::BoxCollider>();
    // A true result also promises a box collider, which Of dereferences unchecked when it fills
    // the path.
    return box && !box->IsTrigger() && templ.GetComponent<StepGround>() && templ.CompareTag("Ground");
}

} // namespace

CourseRoute CourseRoute::Of(eng::World& world) {
    CourseRoute route;
    GameMapManager* map = world.FindFirstObjectOfType<GameMapManager>();
    ResourceManager* pools = world.FindFirstObjectOfType<ResourceManager>();
    if (!map || !pools || !map->BaseCamp)
        return route;
    const eng::BoxCollider* camp = map->BaseCamp->GetComponent<eng::BoxCollider>();
    if (!camp)
        return route;
    const eng::Transform& t = camp->GetTransform();
    // The camp has no record, so one is made from its world transform to let Placed serve both
    // cases.
    route.path.push_back(
        Placed(*camp, {eObjType::StepGround, 0, 0, t.Position(), t.EulerAngles(), t.LossyScale()}));

    // The records come sorted by height; the map-editor save numbered the path's grounds first, in the
    // order they are climbed.
    std::vector<const StepGroundData*> grounds;
    std::vector<const StepGroundData*> checkPoints;
    for (const StepGroundData& record : map->StepGroundDataList) {
        // A negative index wraps to a huge value here, so the single comparison below rejects both
        // ends.
        const auto index = static_cast<std::size_t>(record.PrefabIndex);
        if (index >= pools->GO_StepGround.size())
            continue;
        const eng::GameObject* templ = pools->GO_StepGround[index].Get();
        if (!templ)
            continue;
        if (IsGround(*templ))
            grounds.push_back(&record);
        else if (templ->GetComponent<CheckPoint>())
            checkPoints.push_back(&record);
    }
    std::sort(grounds.begin(), grounds.end(),
              [](const StepGroundData* a, const StepGroundData* b) { return a->UniqueID < b->UniqueID; });
    for (const StepGroundData* record : grounds) {
        const eng::GameObject& templ = *pools->GO_StepGround[static_cast<std::size_t>(record->PrefabIndex)];
        route.path.push_back(Placed(*templ.GetComponent<eng::BoxCollider>(), *record));
    }
    // The mark's ground is -1 when no path box lies under the record's position.
    for (const StepGroundData* record : checkPoints)
        route.checkPoints.push_back({record->Position, route.GroundUnder(record->Position)});
    std::sort(route.checkPoints.begin(), route.checkPoints.end(),
              [](const CheckPointMark& a, const CheckPointMark& b) { return a.at.y < b.at.y; });
    return route;
}

int CourseRoute::GroundUnder(eng::Vector3 feet) const {
    // Walking backwards makes the latest ground win where several match. The signed index lets an
    // empty path fall straight through to -1.
    for (int i = static_cast<int>(path.size()) - 1; i >= 0; --i) {
        const coursegen::Solid& box = path[static_cast<std::size_t>(i)];
        // With a top at 10.0, feet at 10.2 match and feet at 10.4 do not.
        if (std::abs(feet.y - box.Top()) < 0.35f && box.Covers(feet.x, feet.z, -0.3f))
            return i;
    }
    return -1;
}

} // namespace bot
