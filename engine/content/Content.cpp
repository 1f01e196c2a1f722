#include "engine/content/Content.h"

#include "engine/content/ContentLoaded.h"

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/LayerMask.h"

#include <algorithm>
#include <cstdlib>
#include <fmt/format.h>
#include <fstream>
#include <sstream>

namespace eng {
namespace {

std::filesystem::path& RootPath() {
    static std::filesystem::path root = [] {
        if (const char* env = std::getenv("CLOUDCLIMB_CONTENT_DIR"); env && *env)
            return std::filesystem::path(env);
#ifdef CLOUDCLIMB_SOURCE_CONTENT_DIR
        if (std::filesystem::exists(CLOUDCLIMB_SOURCE_CONTENT_DIR))
            return std::filesystem::path(CLOUDCLIMB_SOURCE_CONTENT_DIR);
#endif
        return std::filesystem::path("content");
    }();
    return root;
}

bool ReadFile(const std::filesystem::path& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::stringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

std::string_view StripExceptionTag(std::string_view what) {
    if (!what.empty() && what.front() == '[') {
        if (auto close = what.find("] "); close != std::string_view::npos)
            return what.substr(close + 2);
    }
    return what;
}

const Component* FindComponentByTypeName(const GameObject& go, std::string_view typeName) {
    for (const auto& c : go.Components()) {
        if (c->IsDestroying() || !c->Type())
            continue;
        if (c->Type()->Name() == typeName || c->Type()->FullName() == typeName)
            return c.get();
    }
    return nullptr;
}

} // namespace

ContentError::ContentError(std::vector<std::string> lines)
    : std::runtime_error(lines.empty() ? std::string("bad content") : lines.front()),
      lines_(std::move(lines)) {}

// Reads one file's objects: first every object and component is made, then fields are set, so that
// references may point anywhere in the file.
class Content::Reader {
public:
    Reader(Content& content, std::string source, Scene& scene)
        : content_(content), source_(std::move(source)), scene_(scene) {}

    void Fail(std::string_view where, std::string_view message) {
        lines_.push_back(where.empty() ? fmt::format("{}: {}", source_, message)
                                       : fmt::format("{}: {}: {}", source_, where, message));
    }
    const std::vector<std::string>& Lines() const { return lines_; }
    const std::vector<GameObject*>& Roots() const { return roots_; }

    GameObject* BuildObject(const Json& j, Transform* parent, const std::string& parentPath);
    void AssignFields();
    Object* Resolve(std::string_view text, JsonReadContext::Accept accept, std::string_view where,
                    std::vector<std::string>& errors);
    bool ReadAssetFields(Object& asset, const TypeInfo& type, const Json& j, std::string_view skipKey);

private:
    struct PendingComponent {
        Ref<Component> component;
        const TypeInfo* type;
        const Json* entry;
        std::string where;
    };

    class FieldContext final : public JsonReadContext {
    public:
        FieldContext(Reader& reader, std::string where) : reader_(reader), where_(std::move(where)) {
            strictKeys = true;
        }
        Object* ResolveReference(std::string_view text, Accept accept) override {
            std::vector<std::string> errors;
            Object* o = reader_.Resolve(text, accept, where_, errors);
            for (const auto& e : errors)
                Error(e);
            return o;
        }
        void Flush() {
            for (const auto& e : Errors())
                reader_.Fail(where_, e);
        }

    private:
        Reader& reader_;
        std::string where_;
    };

    void ReadTransform(const Json& j, GameObject& go, const std::string& where);

    Content& content_;
    std::string source_;
    Scene& scene_;
    std::vector<GameObject*> roots_;
    std::vector<PendingComponent> pending_;
    std::vector<std::string> lines_;
};

void Content::Reader::ReadTransform(const Json& j, GameObject& go, const std::string& where) {
    FieldContext ctx(*this, where);
    Transform& t = go.GetTransform();
    if (auto it = j.find("position"); it != j.end()) {
        Vector3 v;
        PathScope s(ctx, "position");
        ReadValue(*it, v, ctx);
        t.LocalPosition(v);
    }
    if (auto it = j.find("rotation"); it != j.end()) {
        Vector3 v;
        PathScope s(ctx, "rotation");
        ReadValue(*it, v, ctx);
        t.LocalEulerAngles(v);
    }
    if (auto it = j.find("scale"); it != j.end()) {
        Vector3 v = Vector3::One();
        PathScope s(ctx, "scale");
        ReadValue(*it, v, ctx);
        t.LocalScale(v);
    }
    ctx.Flush();
}

GameObject* Content::Reader::BuildObject(const Json& j, Transform* parent, const std::string& parentPath) {
    if (!j.is_object()) {
        Fail(parentPath, "an object entry is a JSON object");
        return nullptr;
    }
    std::string name = "GameObject";
    if (auto it = j.find("name"); it != j.end()) {
        if (!it->is_string())
            Fail(parentPath, "\"name\" is a text");
        else
            name = it->get<std::string>();
    }
    const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
    static constexpr std::string_view known[] = {"name",     "active", "tag",        "layer",    "position",
                                                 "rotation", "scale",  "components", "children", "instance"};
    for (auto it = j.begin(); it != j.end(); ++it)
        if (std::find(std::begin(known), std::end(known), it.key()) == std::end(known))
            Fail(path, fmt::format("unknown key \"{}\"", it.key()));

    GameObject* go = nullptr;
    if (auto inst = j.find("instance"); inst != j.end()) {
        if (!inst->is_string() || inst->get_ref<const std::string&>().rfind('$', 0) != 0) {
            Fail(path, "\"instance\" names a template as \"$path\"");
            return nullptr;
        }
        if (j.contains("components"))
            Fail(path, "an instance of a template takes no \"components\"");
        const std::string res = inst->get<std::string>().substr(1);
        Object* o = nullptr;
        try {
            o = content_.Load(res);
        } catch (const ContentError& e) {
            for (const auto& line : e.Lines())
                lines_.push_back(line);
            return nullptr;
        }
        auto* tmpl = dynamic_cast<GameObject*>(o);
        if (!tmpl) {
            Fail(path, fmt::format("no template \"{}\"", res));
            return nullptr;
        }
        go = &content_.world_.InstantiateInto(*tmpl, scene_, parent);
        go->Name(name);
        if (!j.contains("name"))
            go->Name(tmpl->Name());
    } else {
        go = &content_.world_.CreateObject(name, &scene_);
        if (parent)
            go->GetTransform().SetParent(parent, false);
    }
    if (!parent)
        roots_.push_back(go);

    if (auto it = j.find("active"); it != j.end()) {
        if (it->is_boolean())
            go->SetActive(it->get<bool>());
        else
            Fail(path, "\"active\" is true or false");
    }
    if (auto it = j.find("tag"); it != j.end()) {
        if (it->is_string())
            go->Tag(it->get<std::string>());
        else
            Fail(path, "\"tag\" is a text");
    }
    if (auto it = j.find("layer"); it != j.end()) {
        if (it->is_string()) {
            const int layer = LayerMask::NameToLayer(it->get_ref<const std::string&>());
            if (layer < 0)
                Fail(path, fmt::format("unknown layer \"{}\"", it->get<std::string>()));
            else
                go->Layer(layer);
        } else if (it->is_number_integer() && it->get<int>() >= 0 && it->get<int>() < LayerMask::Count) {
            go->Layer(it->get<int>());
        } else {
            Fail(path, "\"layer\" is a layer name");
        }
    }
    ReadTransform(j, *go, path);

    if (auto it = j.find("components"); it != j.end()) {
        if (!it->is_array()) {
            Fail(path, "\"components\" is an array");
        } else {
            for (const Json& c : *it) {
                if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
                    Fail(path, "a component entry is an object with a \"type\"");
                    continue;
                }
                const std::string& typeName = c["type"].get_ref<const std::string&>();
                const TypeInfo* type = content_.world_.Types().Find(typeName);
                if (!type) {
                    Fail(path, fmt::format("unknown component type \"{}\"", typeName));
                    continue;
                }
                if (!type->CanCreate() || typeName == "Transform") {
                    Fail(path, fmt::format("\"{}\" is not a component that content can add", typeName));
                    continue;
                }
                Component* comp = nullptr;
                try {
                    comp = &go->AddComponent(*type);
                } catch (const std::exception&) {
                    Fail(path, fmt::format("\"{}\" is not a component that content can add", typeName));
                    continue;
                }
                const std::string where = fmt::format("{}#{}", path, type->Name());
                if (auto e = c.find("enabled"); e != c.end()) {
                    if (!e->is_boolean())
                        Fail(where, "\"enabled\" is true or false");
                    else if (auto* b = dynamic_cast<Behaviour*>(comp))
                        b->Enabled(e->get<bool>());
                }
                pending_.push_back(PendingComponent{Ref<Component>(comp), type, &c, where});
            }
        }
    }
    if (auto it = j.find("children"); it != j.end()) {
        if (!it->is_array())
            Fail(path, "\"children\" is an array");
        else
            for (const Json& child : *it)
                BuildObject(child, &go->GetTransform(), path);
    }
    return go;
}

void Content::Reader::AssignFields() {
    for (const PendingComponent& p : pending_) {
        Component* c = p.component.Get();
        if (!c)
            continue;
        FieldContext ctx(*this, p.where);
        void* self = p.type->Self(*c);
        for (auto it = p.entry->begin(); it != p.entry->end(); ++it) {
            if (it.key() == "type" || it.key() == "enabled")
                continue;
            PathScope scope(ctx, it.key());
            const FieldAccessor* f = p.type->FindField(it.key());
            if (!f) {
                ctx.Error(fmt::format("{} has no field \"{}\"", p.type->Name(), it.key()));
                continue;
            }
            if (f->Kind() == FieldKind::State) {
                ctx.Error("this field is run-time state and cannot be authored");
                continue;
            }
            f->Read(self, it.value(), ctx);
        }
        if (auto* loaded = dynamic_cast<ContentLoaded*>(c); loaded && !ctx.HasErrors()) {
            std::vector<std::string> problems;
            loaded->FinishLoad(content_.world_.Types(), problems);
            for (const std::string& line : problems)
                ctx.Error(line);
        }
        ctx.Flush();
    }
}

bool Content::Reader::ReadAssetFields(Object& asset, const TypeInfo& type, const Json& j,
                                      std::string_view skipKey) {
    FieldContext ctx(*this, std::string(type.Name()));
    void* self = type.Self(asset);
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (it.key() == skipKey)
            continue;
        PathScope scope(ctx, it.key());
        const FieldAccessor* f = type.FindField(it.key());
        if (!f || f->Kind() == FieldKind::State) {
            ctx.Error(fmt::format("{} has no field \"{}\" that content may set", type.Name(), it.key()));
            continue;
        }
        f->Read(self, it.value(), ctx);
    }
    if (auto* loaded = dynamic_cast<ContentLoaded*>(&asset); loaded && !ctx.HasErrors()) {
        std::vector<std::string> problems;
        loaded->FinishLoad(content_.world_.Types(), problems);
        for (const std::string& line : problems)
            ctx.Error(line);
    }
    ctx.Flush();
    return !ctx.HasErrors();
}

Object* Content::Reader::Resolve(std::string_view text, JsonReadContext::Accept accept, std::string_view,
                                 std::vector<std::string>& errors) {
    if (text.empty() || (text[0] != '@' && text[0] != '$')) {
        errors.push_back(
            fmt::format("\"{}\" is not a reference (\"@path\", \"@path#Type\" or \"$resource\")", text));
        return nullptr;
    }
    const std::size_t hash = text.find('#');
    const std::string_view target = text.substr(1, hash == std::string_view::npos ? text.npos : hash - 1);
    const std::string_view typeName =
        hash == std::string_view::npos ? std::string_view{} : text.substr(hash + 1);

    Object* base = nullptr;
    if (text[0] == '@') {
        const std::size_t slash = target.find('/');
        const std::string_view rootName = target.substr(0, slash);
        for (GameObject* r : roots_) {
            if (r->Name() != rootName)
                continue;
            if (slash == std::string_view::npos)
                base = r;
            else if (Transform* t = r->GetTransform().Find(target.substr(slash + 1)))
                base = &t->GetGameObject();
            if (base)
                break;
        }
        if (!base) {
            errors.push_back(fmt::format("dangling reference \"{}\": no such object in this file", text));
            return nullptr;
        }
    } else {
        try {
            base = content_.Load(target);
        } catch (const ContentError& e) {
            for (const auto& line : e.Lines())
                lines_.push_back(line);
            errors.push_back(fmt::format("the resource of \"{}\" is bad", text));
            return nullptr;
        }
        if (!base) {
            errors.push_back(fmt::format("dangling reference \"{}\": no such resource", text));
            return nullptr;
        }
    }

    auto* go = dynamic_cast<GameObject*>(base);
    if (!typeName.empty()) {
        const Component* c = go ? FindComponentByTypeName(*go, typeName) : nullptr;
        if (!c) {
            errors.push_back(fmt::format("dangling reference \"{}\": the object has no {}", text, typeName));
            return nullptr;
        }
        base = const_cast<Component*>(c);
    }
    if (Object* o = accept(base))
        return o;
    if (go && typeName.empty())
        for (const auto& c : go->Components())
            if (Object* o = accept(c.get()))
                return o;
    errors.push_back(fmt::format("\"{}\" refers to an object of another type than this field holds", text));
    return nullptr;
}

// ---- Content --------------------------------------------------------------------------------------

Content::Content(World& world) : world_(world) {
    LoadProjectSettings();
}

void Content::OnWorldClearing() {
    cache_.clear();
}

void Content::SetRoot(std::filesystem::path root) {
    RootPath() = std::move(root);
}
const std::filesystem::path& Content::Root() {
    return RootPath();
}

void Content::LoadProjectSettings() {
    std::string text;
    const auto path = Root() / "ProjectSettings.json";
    if (!ReadFile(path, text))
        return;
    const Json doc = ParseText(text, "ProjectSettings.json");
    if (auto it = doc.find("layers"); it != doc.end() && it->is_object())
        for (auto l = it->begin(); l != it->end(); ++l) {
            int index = -1;
            try {
                index = std::stoi(l.key());
            } catch (...) {
            }
            if (index < 0 || index >= LayerMask::Count || !l->is_string())
                throw ContentError(
                    {fmt::format("ProjectSettings.json: layers: \"{}\" is not a layer index 0 to 31 "
                                 "with a name",
                                 l.key())});
            LayerMask::SetLayerName(index, l->get<std::string>());
        }
}

Json Content::ParseText(std::string_view text, std::string_view sourceName) {
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const Json::exception& e) {
        // Numbers out of range raise out_of_range rather than parse_error.
        throw ContentError({fmt::format("{}: malformed JSON: {}", sourceName, StripExceptionTag(e.what()))});
    }
}

std::vector<std::string> Content::SceneNames() const {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(Root() / "Scenes", ec))
        if (entry.path().extension() == ".json")
            names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

Scene& Content::LoadScene(std::string_view name) {
    const std::string file = fmt::format("Scenes/{}.json", name);
    std::string text;
    if (name.empty() || name.find('/') != std::string_view::npos ||
        name.find("..") != std::string_view::npos || !ReadFile(Root() / file, text)) {
        const auto names = SceneNames();
        throw ContentError(
            {fmt::format("unknown scene \"{}\"; the scenes are: {}", name,
                         names.empty() ? std::string("(none)") : fmt::format("{}", fmt::join(names, ", ")))});
    }
    const Json doc = ParseText(text, file);
    world_.UnloadRegularScenes();
    return LoadSceneFromText(doc.dump(), file, name);
}

Scene& Content::LoadSceneFromText(std::string_view text, std::string_view sourceName,
                                  std::string_view sceneName) {
    const Json doc = ParseText(text, sourceName);
    Scene& scene = world_.BeginSceneBuild(std::string(sceneName));
    Reader reader(*this, std::string(sourceName), scene);
    if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()) {
        reader.Fail("", "a scene file is {\"objects\": [...]}");
    } else {
        for (auto it = doc.begin(); it != doc.end(); ++it)
            if (it.key() != "objects")
                reader.Fail("", fmt::format("unknown key \"{}\"", it.key()));
        for (const Json& o : doc["objects"])
            reader.BuildObject(o, nullptr, "");
        reader.AssignFields();
    }
    if (!reader.Lines().empty()) {
        std::vector<std::string> lines = reader.Lines();
        world_.UnloadScene(scene);
        throw ContentError(std::move(lines));
    }
    world_.FinishSceneBuild(scene);
    return scene;
}

Object* Content::Load(std::string_view resourcePath) {
    if (auto it = cache_.find(resourcePath); it != cache_.end())
        return it->second.Get();
    if (resourcePath.empty() || resourcePath.find("..") != std::string_view::npos || resourcePath[0] == '/')
        return nullptr;
    std::string text;
    const std::string file = std::string(resourcePath) + ".json";
    if (!ReadFile(Root() / file, text))
        return nullptr;
    return LoadResource(resourcePath, ParseText(text, file), file);
}

Object* Content::LoadFromText(std::string_view resourcePath, std::string_view text) {
    const std::string file = std::string(resourcePath) + ".json";
    return LoadResource(resourcePath, ParseText(text, file), file);
}

Object* Content::LoadResource(std::string_view resourcePath, const Json& doc, std::string_view sourceName) {
    const std::string key(resourcePath);
    if (std::find(loading_.begin(), loading_.end(), key) != loading_.end())
        throw ContentError(
            {fmt::format("{}: the resource refers to itself through \"$\" references", sourceName)});
    loading_.push_back(key);
    struct Pop {
        std::vector<std::string>& v;
        ~Pop() { v.pop_back(); }
    } pop{loading_};

    Reader reader(*this, std::string(sourceName), world_.TemplateScene());
    Object* result = nullptr;
    if (doc.is_object() && doc.contains("template")) {
        for (auto it = doc.begin(); it != doc.end(); ++it)
            if (it.key() != "template")
                reader.Fail("", fmt::format("unknown key \"{}\"", it.key()));
        GameObject* root = reader.BuildObject(doc["template"], nullptr, "");
        if (root) {
            cache_[key] = Ref<Object>(root);
            reader.AssignFields();
        }
        result = root;
        if (!reader.Lines().empty()) {
            cache_.erase(key);
            if (root)
                world_.DestroyImmediate(*root);
        }
    } else if (doc.is_object() && doc.contains("asset") && doc["asset"].is_string()) {
        const std::string& typeName = doc["asset"].get_ref<const std::string&>();
        const TypeInfo* type = world_.Types().Find(typeName);
        std::unique_ptr<Object> made = type ? type->Create() : nullptr;
        if (!made || dynamic_cast<Component*>(made.get()) || dynamic_cast<GameObject*>(made.get())) {
            reader.Fail("", fmt::format("unknown asset type \"{}\"", typeName));
        } else {
            made->Name(std::filesystem::path(key).filename().string());
            if (auto* a = dynamic_cast<Asset*>(made.get()))
                a->ResourcePath(key);
            Object& asset = world_.AdoptAsset(std::move(made));
            cache_[key] = Ref<Object>(asset);
            if (reader.ReadAssetFields(asset, *type, doc, "asset")) {
                result = &asset;
            } else {
                cache_.erase(key);
                world_.DestroyImmediate(asset);
            }
        }
    } else {
        reader.Fail("", "a resource file is {\"template\": {...}} or {\"asset\": \"Type\", ...}");
    }
    if (!reader.Lines().empty())
        throw ContentError(reader.Lines());
    return result;
}

std::vector<std::string> Content::CheckAll() {
    std::vector<std::string> problems;
    World scratch;
    scratch.Types(world_.Types());
    World* previous = World::CurrentOrNull();
    scratch.MakeCurrent();
    Content& c = Content::Of(scratch);
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(Root(), ec);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (ec || it->path().extension() != ".json")
            continue;
        const std::filesystem::path rel = std::filesystem::relative(it->path(), Root());
        const std::string relText = rel.generic_string();
        if (relText == "ProjectSettings.json")
            continue;
        try {
            if (relText.rfind("Scenes/", 0) == 0) {
                std::string text;
                ReadFile(it->path(), text);
                Scene& s = scratch.BeginSceneBuild(rel.stem().string());
                Reader reader(c, relText, s);
                const Json doc = ParseText(text, relText);
                if (doc.is_object() && doc.contains("objects") && doc["objects"].is_array()) {
                    for (const Json& o : doc["objects"])
                        reader.BuildObject(o, nullptr, "");
                    reader.AssignFields();
                } else {
                    reader.Fail("", "a scene file is {\"objects\": [...]}");
                }
                problems.insert(problems.end(), reader.Lines().begin(), reader.Lines().end());
                scratch.UnloadScene(s);
            } else {
                std::string resource = relText.substr(0, relText.size() - 5);
                c.Load(resource);
            }
        } catch (const ContentError& e) {
            problems.insert(problems.end(), e.Lines().begin(), e.Lines().end());
        }
    }
    if (previous)
        previous->MakeCurrent();
    return problems;
}

} // namespace eng
