#pragma once
// The course's scene side: the types the map-editor scene names, the map-editor save written out as
// the packaged map data, and the course read back from a loaded scene for the climbability check.
#include "tools/coursegen/ClimbCheck.h"

#include <filesystem>
#include <string>

namespace eng {
class TypeRegistry;
class World;
} // namespace eng

class SaveMapData;

namespace coursegen {

inline constexpr const char* MapEditorScene = "MapEditor";
inline constexpr const char* MapDataPath = "Prefabs/MapData/SaveMapData";

// Every type the map-editor scene and its templates name: the engine's, the play's and the course
// viewer.
void RegisterCourseTypes(eng::TypeRegistry& registry);

// The map data as the packaged object's file: one record per line, numbers at three decimals.
std::string MapDataText(const SaveMapData& data);
// Runs the map-editor save on the loaded scene of `world` and returns the map data's file text; empty,
// with `error` said, when the scene has no SaveMapManager.
std::string SaveMap(eng::World& world, std::string& error);
// SaveMap, written to <contentRoot>/Prefabs/MapData/SaveMapData.json. False, with `error` said, when the
// save or the write fails.
bool WriteSaveMap(eng::World& world, const std::filesystem::path& contentRoot, std::string& error);

// The course of a loaded map-editor scene, as the checker reads it.
CourseView ViewOf(eng::World& world);

} // namespace coursegen
