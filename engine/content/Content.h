#pragma once
// Content of the game under content/: scenes, object templates and data assets as JSON, read through
// the type registry. A resource path such as "Prefabs/MapData/SaveMapData" names
// content/Prefabs/MapData/SaveMapData.json; scenes live in content/Scenes/<Name>.json.
//
// Object entries: {"name", "active", "tag", "layer", "position", "rotation" (Euler degrees), "scale",
// "components": [{"type": "DarkCloud", "enabled": true, "<Field>": value, ...}], "children": [...]}, or
// an instance of a template: {"instance": "$Prefabs/Player", "name", "active", "position", ...}, or of one
// branch of it: {"instance": "$Characters/Hen", "part": "Body/Model", ...} (the branch's references to
// the rest of its template are not remapped, so a part is for branches that hold none, such as shapes).
// References: "@Root/Child" (an object of the same file), "@Root/Child#Type" (its component),
// "$Prefabs/FX/GetItem" (a template's root or an asset) and "$Prefabs/FX/GetItem#Type".
#include "engine/content/Asset.h"
#include "engine/content/ContentError.h"
#include "engine/core/Json.h"
#include "engine/scene/World.h"

#include <array>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Content final : public WorldSystem {
public:
    static constexpr std::array<FramePhase, 0> Phases{};
    explicit Content(World& world);
    void RunPhase(FramePhase) override {}
    void OnWorldClearing() override;

    static Content& Of(World& world) { return world.System<Content>(); }

    // Where content is read from; by default $CLOUDCLIMB_CONTENT_DIR, else ./content.
    static void SetRoot(std::filesystem::path root);
    static const std::filesystem::path& Root();

    // Replaces the regular scenes with the named one (objects marked to survive stay). Throws
    // ContentError; an unknown name lists the scenes that exist.
    Scene& LoadScene(std::string_view name);
    // Adds a scene built from JSON text (tests, tools) without unloading others.
    Scene& LoadSceneFromText(std::string_view text, std::string_view sourceName, std::string_view sceneName);
    std::vector<std::string> SceneNames() const;

    // A template's root object or an asset by resource path, loaded once; null when there is no such
    // file (throws ContentError when the file is bad).
    Object* Load(std::string_view resourcePath);
    template <class T>
    T* Load(std::string_view resourcePath) {
        return dynamic_cast<T*>(Load(resourcePath));
    }
    // Adds a template or asset from JSON text under a resource path (tests, tools).
    Object* LoadFromText(std::string_view resourcePath, std::string_view text);

    // Whole-file checks without building anything live: every scene, template and asset under the root,
    // with the wiring checks of ContentChecked components. A problem that several files share (a bad
    // template they instance) is listed once. A template that loads is also handed to `checkTemplate`, for
    // the rules of the game that a file's own reading cannot see (what a kind of template must carry); its
    // lines join the problems.
    using TemplateCheck = std::function<void(std::string_view resourcePath, const GameObject& root,
                                             std::vector<std::string>& problems)>;
    std::vector<std::string> CheckAll(const TemplateCheck& checkTemplate = {});

    // Limits far above any real content, so that a damaged or hostile file costs one error line rather
    // than the stack or all memory.
    static constexpr int MaxJsonDepth = 512;      // arrays and objects inside each other, in one file
    static constexpr int MaxObjectDepth = 100;    // objects of one tree, instances of templates included
    static constexpr int MaxTemplateNesting = 64; // templates loading each other through "$" references
    static constexpr std::size_t MaxObjectsPerLoad = 100'000; // one scene or template with all it loads

private:
    class Reader;
    struct Loaded {
        Ref<Object> object;
        // For a template: the objects of its tree and how deep it is.
        std::size_t objects = 0;
        int depth = 0;
    };
    // Counts the objects of one load, the templates it loads included.
    class LoadScope;

    // Reads a resource's text and records a failure for the loads that follow.
    Object* LoadRecorded(std::string_view resourcePath, std::string_view text);
    Object* LoadResource(std::string_view resourcePath, const Json& doc, std::string_view sourceName);
    Object* LoadTemplate(const std::string& key, const Json& doc, Reader& reader);
    Object* LoadAsset(const std::string& key, const Json& doc, Reader& reader);
    const Loaded* Cached(std::string_view resourcePath) const;
    Scene& BuildScene(const Json& doc, std::string_view sourceName, std::string_view sceneName);
    static void ReadSceneObjects(const Json& doc, Reader& reader);
    static Json ParseText(std::string_view text, std::string_view sourceName);
    static void LoadProjectSettings();

    World& world_;
    std::map<std::string, Loaded, std::less<>> cache_;
    // Resources that failed, with their lines: a bad template costs its reading once, however many
    // files instance it.
    std::map<std::string, std::vector<std::string>, std::less<>> failed_;
    std::vector<std::string> loading_;
    // Set on CheckAll's own content: the ContentChecked components report too.
    bool checking_ = false;
    int loadDepth_ = 0;
    std::size_t loadObjects_ = 0;
    bool overBudget_ = false;
};

// Resource loading on the current world, as game code calls it.
class Resources {
public:
    template <class T>
    static T* Load(std::string_view path) {
        return Content::Of(World::Current()).Load<T>(path);
    }
};

} // namespace eng
