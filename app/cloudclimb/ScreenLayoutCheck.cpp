/*
 * Looks through the content's JSON files for UIManager components and reports each layout member
 * they leave unset. CheckScreenLayouts visits the files and gathers the top objects of each;
 * CheckObjects walks down from them and adds a line per missing member, with file and object path.
 * An empty result means no such gap was found in the files it could read.
 */
#include "app/cloudclimb/ScreenLayoutCheck.h"

#include "engine/content/Content.h"
#include "engine/core/Json.h"
#include "game/ui/UIManager.h"

#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <utility>

namespace {

// Walks the objects of one file with a list rather than by recursion: a damaged file may nest deeply.
void CheckObjects(std::vector<std::pair<const eng::Json*, std::string>> pending, const std::string& file,
                  std::vector<std::string>& problems) {
    while (!pending.empty()) {
        // The entry is moved out before pop_back destroys it. Its pointer leads into the caller's
        // parsed document, which must outlive this walk.
        const auto [object, parentPath] = std::move(pending.back());
        pending.pop_back();
        if (!object->is_object())
            continue;
        const std::string name = object->value("name", std::string());
        // An object named Play under a top object named Canvas gets the path Canvas/Play.
        const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
        if (const auto components = object->find("components");
            components != object->end() && components->is_array())
            for (const eng::Json& component : *components) {
                if (!component.is_object() || component.value("type", std::string()) != "UIManager")
                    continue;
                for (std::string_view member : UIManager::LayoutMembers()) {
                    // An explicit null counts as unset, the same as a missing key.
                    const auto field = component.find(member);
                    if (field == component.end() || field->is_null())
                        problems.push_back(fmt::format("{}: {}: UIManager: the screen layout does not set {}",
                                                       file, path, member));
                }
            }
        // Added last to first, since the list is taken from its end: the first child and all below
        // it are then checked before the second, in file order.
        if (const auto children = object->find("children"); children != object->end() && children->is_array())
            for (auto child = children->rbegin(); child != children->rend(); ++child)
                pending.emplace_back(&*child, path);
    }
}

} // namespace

std::vector<std::string> CheckScreenLayouts() {
    std::vector<std::string> problems;
    std::error_code ec;
    const std::filesystem::path& root = eng::Content::Root();
    // With the error code form, a missing root or a failed step throws nothing: it ends the walk,
    // and the problems found so far are returned.
    for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (it->path().extension() != ".json")
            continue;
        std::ifstream in(it->path(), std::ios::binary);
        // A file that does not parse is reported by the content loader already.
        const eng::Json doc = eng::Json::parse(in, nullptr, false);
        if (doc.is_discarded() || !doc.is_object())
            continue;
        const std::string file = it->path().lexically_relative(root).generic_string();
        std::vector<std::pair<const eng::Json*, std::string>> roots;
        if (const auto objects = doc.find("objects"); objects != doc.end() && objects->is_array())
            for (auto object = objects->rbegin(); object != objects->rend(); ++object)
                roots.emplace_back(&*object, std::string());
        if (const auto tmpl = doc.find("template"); tmpl != doc.end())
            roots.emplace_back(&*tmpl, std::string());
        CheckObjects(std::move(roots), file, problems);
    }
    return problems;
}
