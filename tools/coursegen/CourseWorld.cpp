/*
 * Carries the course from a loaded scene into two other forms: the JSON text of its map data, and
 * the plain geometry that the climb check reads. Saving runs from the scene's map manager through
 * a short-lived data object to text and then to disk, with an empty text standing for failure
 * along the way. Reading the geometry back finds objects partly by component type and partly by
 * fixed names such as Course, Path and Eggs, so those names must match the scene's.
 */
#include "tools/coursegen/CourseWorld.h"

#include "engine/anim/RegisterAnimTypes.h"
#include "engine/audio/RegisterAudioTypes.h"
#include "engine/camera/RegisterCameraTypes.h"
#include "engine/core/TypeRegistry.h"
#include "engine/fx/RegisterFxTypes.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RegisterPhysicsTypes.h"
#include "engine/render/RegisterRenderTypes.h"
#include "engine/scene/World.h"
#include "engine/ui/RegisterUiTypes.h"
#include "foundations/RegisterFoundationsTypes.h"
#include "game/audio/RegisterGameAudioTypes.h"
#include "game/flow/CheckPoint.h"
#include "game/flow/FinishGround.h"
#include "game/flow/RegisterGameFlowTypes.h"
#include "game/map/RegisterGameMapTypes.h"
#include "game/map/SaveMapData.h"
#include "game/map/SaveMapManager.h"
#include "game/map/UnLockCharacterNPC.h"
#include "game/player/RegisterGamePlayerTypes.h"
#include "game/save/RegisterGameSaveTypes.h"
#include "game/ui/RegisterGameUiTypes.h"
#include "game/world/RegisterGameWorldTypes.h"
#include "tools/coursegen/CourseFiles.h"
#include "tools/coursegen/CourseTemplates.h"
#include "tools/coursegen/CourseViewer.h"

#include <cmath>
#include <fmt/format.h>

namespace coursegen {

namespace {

// Angles read back from rotations come out in [0, 360): a whole turn less a rounding is 0.
std::string Angles(eng::Vector3 e) {
    // Compared after formatting, because the rounding happens there: 359.9998 comes back from
    // Number as 360 and is written as 0, while 359.9 stays as it is.
    auto one = [](float a) {
        const std::string s = Number(a);
        return s == "360" ? std::string("0") : s;
    };
    return fmt::format("[{}, {}, {}]", one(e.x), one(e.y), one(e.z));
}

// The solid box of a ground collider in world space; its object turns about the vertical only.
Solid WorldBox(const eng::BoxCollider& box) {
    // The extents are halves, taken as absolute values so that a mirrored object still gets
    // positive ones: a size of 34 at scale -1 gives 17. The centre goes through the transform, so
    // the collider's own offset is turned and scaled with the object.
    const eng::Transform& t = box.GetTransform();
    const eng::Vector3 scale = t.LossyScale();
    const eng::Vector3 size = box.Size();
    const eng::Vector3 centre = t.TransformPoint(box.Center());
    return {centre,
            {std::abs(size.x * scale.x) * 0.5f, std::abs(size.y * scale.y) * 0.5f,
             std::abs(size.z * scale.z) * 0.5f},
            t.EulerAngles().y};
}

} // namespace

void RegisterCourseTypes(eng::TypeRegistry& registry) {
    eng::RegisterPhysicsTypes(registry);
    eng::RegisterUiTypes(registry);
    eng::RegisterRenderTypes(registry);
    eng::RegisterAnimTypes(registry);
    eng::RegisterAudioTypes(registry);
    eng::RegisterFxTypes(registry);
    eng::RegisterCameraTypes(registry);
    RegisterFoundationsTypes(registry);
    RegisterGameSaveTypes(registry);
    RegisterGameAudioTypes(registry);
    RegisterGamePlayerTypes(registry);
    RegisterGameMapTypes(registry);
    RegisterGameWorldTypes(registry);
    RegisterGameFlowTypes(registry);
    RegisterGameUiTypes(registry);
    registry.Register<CourseViewer>();
}

std::string MapDataText(const SaveMapData& data) {
    std::string text =
        "{\"template\": {\"name\": \"MapUnitData\", \"components\": [{\"type\": \"SaveMapData\",\n"
        "\"StepGroundDataList\": [";
    for (std::size_t i = 0; i < data.StepGroundDataList.size(); ++i) {
        const StepGroundData& r = data.StepGroundDataList[i];
        // Braces are doubled because this string passes through fmt; the opening and closing
        // pieces are plain literals and keep single ones. The comma precedes each record but the
        // first, so an empty list still gives a valid array.
        text += fmt::format(
            "{}\n  {{\"SaveDataType\": {}, \"UniqueID\": {}, \"PrefabIndex\": {}, \"Position\": {}, "
            "\"Euler\": {}, \"Scale\": {}}}",
            i ? "," : "", static_cast<int>(r.SaveDataType), r.UniqueID, r.PrefabIndex, Vec(r.Position),
            Angles(r.Euler), Vec(r.Scale));
    }
    text += "\n],\n\"EggCoinUniqueNumberList\": [";
    // A new line starts at every twentieth number, so 45 eggs fill lines of 20, 20 and 5.
    for (std::size_t i = 0; i < data.EggCoinUniqueNumberList.size(); ++i)
        text +=
            fmt::format("{}{}{}", i ? "," : "", i % 20 == 0 ? "\n  " : " ", data.EggCoinUniqueNumberList[i]);
    return text + "\n]}]}}\n";
}

std::string SaveMap(eng::World& world, std::string& error) {
    SaveMapManager* manager = world.FindFirstObjectOfType<SaveMapManager>();
    if (!manager) {
        error = "the scene has no SaveMapManager, so its map cannot be saved";
        return {};
    }
    SaveMapData& data = manager->SaveMap();
    // The text must be complete before the object is destroyed, since data refers to a component
    // on it.
    std::string text = MapDataText(data);
    // The new map data object is the save's result, not part of the course.
    world.DestroyImmediate(data.GetGameObject());
    return text;
}

bool WriteSaveMap(eng::World& world, const std::filesystem::path& contentRoot, std::string& error) {
    const std::string text = SaveMap(world, error);
    // MapDataText writes its frame even for empty lists, so an empty text can only mean that
    // SaveMap failed. The write is then skipped, and error keeps the message SaveMap put there.
    return !text.empty() && WriteTextFile(contentRoot / (std::string(MapDataPath) + ".json"), text, error);
}

CourseView ViewOf(eng::World& world) {
    CourseView view;
    // The camp is the ground of that name (a viewpoint of the course viewer shares the name).
    for (eng::BoxCollider* box : world.FindObjectsOfType<eng::BoxCollider>()) {
        if (box->IsTrigger())
            continue;
        view.solids.push_back(WorldBox(*box));
        // The empty test lets in only the first solid box named BaseCamp. This loop runs before
        // the Path group is read, so the camp, when found, is the first entry of the path; its box
        // stays among the solids too.
        if (view.path.empty() && box->GetGameObject().Name() == "BaseCamp")
            view.path.push_back({"BaseCamp", WorldBox(*box)});
    }
    if (eng::GameObject* course = world.FindObjectByName("Course")) {
        // Children are visited in hierarchy order, and the path keeps that order, so moving a
        // ground among its siblings changes which ground follows which.
        for (eng::Transform* group : course->GetTransform().Children()) {
            const std::string_view name = group->GetGameObject().Name();
            for (eng::Transform* child : group->Children()) {
                eng::GameObject& go = child->GetGameObject();
                if (!go.ActiveInHierarchy())
                    continue;
                if (name == "Path") {
                    // The box must sit on the child itself; a ground with its collider deeper down
                    // does not enter the path.
                    if (auto* box = go.GetComponent<eng::BoxCollider>())
                        view.path.push_back({std::string(go.Name()), WorldBox(*box)});
                } else if (name == "Eggs") {
                    view.eggs.push_back({std::string(go.Name()), child->Position()});
                }
            }
        }
    }
    view.hasGoal = world.FindFirstObjectOfType<FinishGround>() != nullptr;
    for (CheckPoint* cp : world.FindObjectsOfType<CheckPoint>()) {
        // Starts without a respawn, so a check point whose reference is unset is told apart by the
        // flag and not by a position that could be a real one.
        CourseView::CheckPointMark mark{
            cp->GetTransform().PathFromRoot(), cp->GetTransform().Position(), false, {}};
        if (eng::Transform* respawn = cp->RespawnPoint.Get()) {
            mark.hasRespawn = true;
            mark.respawn = respawn->Position();
        }
        view.checkPoints.push_back(mark);
    }
    if (eng::GameObject* fixtures = world.FindObjectByName("Fixtures"))
        for (eng::Transform* group : fixtures->GetTransform().Children()) {
            // An NPC hides itself while its character is not among the pools' characters; it still
            // stands where it will be met.
            for (UnLockCharacterNPC* npc :
                 group->GetGameObject().GetComponentsInChildren<UnLockCharacterNPC>(true))
                view.npcs.push_back({npc->GetTransform().PathFromRoot(), npc->GetTransform().Position()});
            // Each direct child of these two groups counts as one obstacle, marked at its own
            // origin whether or not it is active.
            if (group->GetGameObject().Name() == "ThornPillars" ||
                group->GetGameObject().Name() == "RollingEggMakers")
                for (eng::Transform* child : group->Children())
                    view.obstacles.push_back({child->PathFromRoot(), child->Position()});
        }
    return view;
}

} // namespace coursegen
