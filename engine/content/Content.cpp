/*
 * Turns JSON files under a root folder into scenes, templates and assets. A Reader makes the
 * objects first and sets their fields second, collecting problem lines on the way; lines left at
 * the end make the load throw a ContentError. Since "$" references load other resources, loads
 * nest: cache_ shares finished results, failed_ repeats known failures, loading_ stops cycles, and
 * LoadScope starts one object budget for the outermost load. CheckAll sends the JSON files through
 * the same steps in a scratch world.
 */
#include "engine/content/Content.h"

#include "engine/content/ContentChecked.h"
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

// The lambda runs once, at the first call: the environment variable wins, then the compiled-in
// source folder if it exists, then "content" under the working directory. The environment's path
// is taken without a look at the disk. SetRoot writes through the returned reference.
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

// False means the file could not be opened, and `out` is then untouched. An empty file counts as
// read and gives an empty text, which the JSON parser rejects later. Binary mode keeps the bytes
// as they are on disk.
bool ReadFile(const std::filesystem::path& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::stringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

// The JSON library starts its messages with a tag such as "[json.exception.parse_error.101] ";
// only the text behind it is kept. The result is a view into `what`, so it lasts no longer than
// the exception it came from.
std::string_view StripExceptionTag(std::string_view what) {
    if (!what.empty() && what.front() == '[') {
        if (auto close = what.find("] "); close != std::string_view::npos)
            return what.substr(close + 2);
    }
    return what;
}

// Takes the short or the full type name and returns the first match in component order. Components
// being destroyed are passed over, so that a reference does not end up on one of them.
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

// The base is initialised before lines_, so the first line is copied for what() before the vector
// is moved away.
ContentError::ContentError(std::vector<std::string> lines)
    : std::runtime_error(lines.empty() ? std::string("bad content") : lines.front()),
      lines_(std::move(lines)) {}

// Reads one file's objects: first every object and component is made, then fields are set, so that
// references may point anywhere in the file.
class Content::Reader {
public:
    Reader(Content& content, std::string source, Scene& scene)
        : content_(content), source_(std::move(source)), scene_(scene) {}

    // Records a problem and lets reading go on, so that one load can report many. The callers look
    // at Lines() at the end, and a single line is enough to fail the load. A line reads like
    // "Scenes/Town.json: House/Door: unknown key "colour"".
    void Fail(std::string_view where, std::string_view message) {
        lines_.push_back(where.empty() ? fmt::format("{}: {}", source_, message)
                                       : fmt::format("{}: {}: {}", source_, where, message));
    }
    // The lines of a resource this file uses, each once however often the file uses it.
    void Take(const ContentError& e) {
        for (const std::string& line : e.Lines())
            if (std::find(lines_.begin(), lines_.end(), line) == lines_.end())
                lines_.push_back(line);
    }
    const std::vector<std::string>& Lines() const { return lines_; }
    const std::vector<GameObject*>& Roots() const { return roots_; }
    // The objects this reader made and the depth of its deepest tree.
    std::size_t Made() const { return made_; }
    int Depth() const { return depth_; }

    // One root entry and everything under it, depth first in file order.
    GameObject* BuildTree(const Json& entry);
    void AssignFields();
    Object* Resolve(std::string_view text, JsonReadContext::Accept accept, std::string_view where,
                    std::vector<std::string>& errors);
    bool ReadAssetFields(Object& asset, const TypeInfo& type, const Json& j, std::string_view skipKey);

private:
    struct PendingComponent {
        // A Ref, because the component may be gone by the time its fields are set; AssignFields
        // then skips it.
        Ref<Component> component;
        const TypeInfo* type;
        // Points into the parsed document, which must therefore outlive AssignFields.
        const Json* entry;
        std::string where;
    };
    // An object entry still to be built: a work list in place of recursion, so that no nesting of the
    // file can run the stack out.
    struct PendingObject {
        const Json* entry;
        Ref<GameObject> parent;
        std::string parentPath;
        // 1 for the root entry of a file, one more for each level of children.
        int depth;
    };

    // Connects the field readers to this reader: references go through Resolve, and errors are
    // gathered for one component or asset. Keeping them apart from lines_ lets the caller ask
    // whether this one object was read without errors before it runs the object's own hooks.
    class FieldContext final : public JsonReadContext {
    public:
        FieldContext(Reader& reader, std::string where) : reader_(reader), where_(std::move(where)) {
            strictKeys = true;
        }
        Object* ResolveReference(std::string_view text, Accept accept) override {
            // Resolve fills a list instead of calling Fail, so that a bad reference counts as an
            // error of this context and holds back FinishLoad.
            std::vector<std::string> errors;
            Object* o = reader_.Resolve(text, accept, where_, errors);
            for (const auto& e : errors)
                Error(e);
            return o;
        }
        // Must be called once, after the last error: the destructor does not do it, and a second
        // call would add the same lines again.
        void Flush() {
            for (const auto& e : Errors())
                reader_.Fail(where_, e);
        }

    private:
        Reader& reader_;
        std::string where_;
    };

    GameObject* BuildObject(const PendingObject& p, std::vector<PendingObject>& work);
    std::string ReadName(const Json& j, const std::string& parentPath);
    void CheckKeys(const Json& j, const std::string& path);
    GameObject* MakeInstance(const Json& j, const std::string& name, Transform* parent,
                             const std::string& path, int depth);
    GameObject* MakePlain(const std::string& name, Transform* parent, const std::string& path);
    bool Spend(std::size_t objects, const std::string& path, std::string_view templateName);
    void ReadFlags(const Json& j, GameObject& go, const std::string& path);
    void ReadLayer(const Json& value, GameObject& go, const std::string& path);
    void ReadTransform(const Json& j, GameObject& go, const std::string& where);
    const Json* ArrayOf(const Json& j, const char* key, const std::string& path);
    void ReadComponents(const Json& j, GameObject& go, const std::string& path);
    void AddComponent(const Json& c, GameObject& go, const std::string& path);
    void QueueChildren(const Json& j, GameObject& go, const std::string& path, int depth,
                       std::vector<PendingObject>& work);

    Content& content_;
    std::string source_;
    Scene& scene_;
    // The parentless objects in file order; "@" references start their search here.
    std::vector<GameObject*> roots_;
    std::vector<PendingComponent> pending_;
    std::vector<std::string> lines_;
    // Counts the copies made by instances too. For a template it is stored in the cache as the
    // price of instancing it.
    std::size_t made_ = 0;
    int depth_ = 0;
};

// Works off a stack: the entry popped first is the root, and BuildObject pushes the children of
// what it makes. The result is null when the root could not be made; a child that fails is left
// out while the rest is still built, so that its problems are reported as well.
GameObject* Content::Reader::BuildTree(const Json& entry) {
    std::vector<PendingObject> work{{&entry, Ref<GameObject>(), std::string(), 1}};
    GameObject* root = nullptr;
    bool first = true;
    while (!work.empty()) {
        // Moved out before the pop, because BuildObject pushes onto the same vector and a
        // reference into it would not survive that.
        const PendingObject p = std::move(work.back());
        work.pop_back();
        GameObject* go = BuildObject(p, work);
        if (first)
            root = go;
        first = false;
    }
    return root;
}

// Makes one object from its entry, then applies flags, transform and components, and leaves the
// children to the work list. Fields are not set here; AddComponent only queues them for
// AssignFields.
GameObject* Content::Reader::BuildObject(const PendingObject& p, std::vector<PendingObject>& work) {
    const Json& j = *p.entry;
    if (!j.is_object()) {
        Fail(p.parentPath, "an object entry is a JSON object");
        return nullptr;
    }
    GameObject* parentObject = p.parent.Get();
    // Both cases end without a line. An exceeded budget was reported when it happened. A parent
    // that is set but no longer there must not be taken for no parent, or the child would become a
    // root.
    if (content_.overBudget_ || (p.parent.IsSet() && !parentObject))
        return nullptr;
    Transform* parent = parentObject ? &parentObject->GetTransform() : nullptr;
    const std::string name = ReadName(j, p.parentPath);
    const std::string path = p.parentPath.empty() ? name : p.parentPath + "/" + name;
    CheckKeys(j, path);

    GameObject* go =
        j.contains("instance") ? MakeInstance(j, name, parent, path, p.depth) : MakePlain(name, parent, path);
    // The reason was already given by the maker. Nothing is queued, so the entry's children are
    // skipped with it.
    if (!go)
        return nullptr;
    // Only parentless objects count as roots; the others are found through them.
    if (!parent)
        roots_.push_back(go);
    ReadFlags(j, *go, path);
    ReadTransform(j, *go, path);
    ReadComponents(j, *go, path);
    // An instance may have "children" too; they are hung under the copy beside those from the
    // template.
    QueueChildren(j, *go, path, p.depth, work);
    return go;
}

// A missing name is allowed and gives "GameObject". A name of another type is reported but gives
// the same fallback, so that the rest of the entry can still be checked. The line carries the
// parent's path because the object's own path needs the name first.
std::string Content::Reader::ReadName(const Json& j, const std::string& parentPath) {
    auto it = j.find("name");
    if (it == j.end())
        return "GameObject";
    if (it->is_string())
        return it->get<std::string>();
    Fail(parentPath, "\"name\" is a text");
    return "GameObject";
}

// Reports each key outside the list, so that a misspelt "postion" does not just leave the object
// at its default place. The object is built all the same.
void Content::Reader::CheckKeys(const Json& j, const std::string& path) {
    static constexpr std::string_view known[] = {"name",     "active",   "tag",   "layer",
                                                 "position", "rotation", "scale", "components",
                                                 "children", "instance", "part"};
    for (auto it = j.begin(); it != j.end(); ++it)
        if (std::find(std::begin(known), std::end(known), it.key()) == std::end(known))
            Fail(path, fmt::format("unknown key \"{}\"", it.key()));
    if (j.contains("part") && !j.contains("instance"))
        Fail(path, "\"part\" names a branch of the template of \"instance\"");
}

// A load stops at its first object past the budget: one line, no further objects.
bool Content::Reader::Spend(std::size_t objects, const std::string& path, std::string_view templateName) {
    if (content_.overBudget_)
        return false;
    // Compared by subtraction, so that a huge count cannot overflow a sum; what is spent stays at
    // or below the limit, so the difference does not wrap either. With a limit of 100 and 98
    // spent, 2 more objects pass and 3 do not.
    if (objects > MaxObjectsPerLoad - content_.loadObjects_) {
        content_.overBudget_ = true;
        Fail(path, templateName.empty()
                       ? fmt::format("the load makes more than {} objects", MaxObjectsPerLoad)
                       : fmt::format("instancing \"${}\" makes the load more than {} objects", templateName,
                                     MaxObjectsPerLoad));
        return false;
    }
    // loadObjects_ is shared with the nested loads, made_ belongs to this file. A template of 5
    // objects that is first loaded by an instance costs 5 for the template and 5 for the copy; a
    // second instance costs 5 more.
    content_.loadObjects_ += objects;
    made_ += objects;
    return true;
}

// Loads the template if needed, checks depth and budget, and copies it or one branch of it into
// the scene under construction. The checks come before the copy, so a refused instance makes no
// objects.
GameObject* Content::Reader::MakeInstance(const Json& j, const std::string& name, Transform* parent,
                                          const std::string& path, int depth) {
    const Json& inst = j["instance"];
    if (!inst.is_string() || inst.get_ref<const std::string&>().rfind('$', 0) != 0) {
        Fail(path, "\"instance\" names a template as \"$path\"");
        return nullptr;
    }
    // Only adds a line. The copy is still made, so that other mistakes in the entry show up in the
    // same run.
    if (j.contains("components"))
        Fail(path, "an instance of a template takes no \"components\"");
    const std::string res = inst.get<std::string>().substr(1);
    try {
        // The returned object is not used, since the cache entry read below also holds the object
        // count and depth. A missing file gives no entry, and an asset fails the cast to
        // GameObject; both end in the "no template" line.
        content_.Load(res);
    } catch (const ContentError& e) {
        Take(e);
        return nullptr;
    }
    const Loaded* loaded = content_.Cached(res);
    auto* tmpl = loaded ? dynamic_cast<GameObject*>(loaded->object.Get()) : nullptr;
    if (!tmpl) {
        Fail(path, fmt::format("no template \"{}\"", res));
        return nullptr;
    }
    // The copy's root sits at `depth` itself, hence the 1 taken off: a template of 4 levels placed
    // at depth 3 reaches level 6. Depth and budget use the figures of the whole template even when
    // "part" takes only a branch.
    if (depth + loaded->depth - 1 > MaxObjectDepth) {
        Fail(path,
             fmt::format("instancing \"${}\" nests objects deeper than {} levels", res, MaxObjectDepth));
        return nullptr;
    }
    const GameObject* source = tmpl;
    if (auto it = j.find("part"); it != j.end()) {
        // The path starts below the template's root, so the root's own name is not part of it.
        const Transform* part = it->is_string() ? tmpl->GetTransform().Find(it->get<std::string>()) : nullptr;
        if (!part) {
            Fail(path, it->is_string()
                           ? fmt::format("no object \"{}\" in \"${}\"", it->get<std::string>(), res)
                           : std::string("\"part\" is a path of names inside the template"));
            return nullptr;
        }
        source = &part->GetGameObject();
    }
    if (!Spend(loaded->objects, path, res))
        return nullptr;
    depth_ = std::max(depth_, depth + loaded->depth - 1);
    GameObject* go = &content_.world_.InstantiateInto(*source, scene_, parent);
    // Without a "name" the copy is called like the template, or like the branch taken from it, and
    // not "GameObject".
    go->Name(j.contains("name") ? name : std::string(source->Name()));
    return go;
}

GameObject* Content::Reader::MakePlain(const std::string& name, Transform* parent, const std::string& path) {
    if (!Spend(1, path, {}))
        return nullptr;
    GameObject* go = &content_.world_.CreateObject(name, &scene_);
    if (parent)
        go->GetTransform().SetParent(parent, false);
    return go;
}

// A key that is absent leaves the object's value alone, so an instance keeps the one it was copied
// with.
void Content::Reader::ReadFlags(const Json& j, GameObject& go, const std::string& path) {
    if (auto it = j.find("active"); it != j.end()) {
        if (it->is_boolean())
            go.SetActive(it->get<bool>());
        else
            Fail(path, "\"active\" is true or false");
    }
    if (auto it = j.find("tag"); it != j.end()) {
        if (it->is_string())
            go.Tag(it->get<std::string>());
        else
            Fail(path, "\"tag\" is a text");
    }
    if (auto it = j.find("layer"); it != j.end())
        ReadLayer(*it, go, path);
}

// A layer by name, or by its index 0 to 31.
void Content::Reader::ReadLayer(const Json& value, GameObject& go, const std::string& path) {
    if (value.is_string()) {
        const int layer = LayerMask::NameToLayer(value.get_ref<const std::string&>());
        if (layer < 0)
            Fail(path, fmt::format("unknown layer \"{}\"", value.get<std::string>()));
        else
            go.Layer(layer);
        return;
    }
    // Non-negative whole numbers are parsed as unsigned, so -1 and 3.5 fall through to the error.
    // The comparison is made in 64 bits before the cast, so that a number too large for int is not
    // cut down to a valid index.
    if (value.is_number_unsigned() &&
        value.get<std::uint64_t>() < static_cast<std::uint64_t>(LayerMask::Count)) {
        go.Layer(static_cast<int>(value.get<std::uint64_t>()));
        return;
    }
    Fail(path, "\"layer\" is a layer name");
}

// The values are local to the parent, which is why the object is parented before this runs.
// "rotation" is three Euler angles, not a quaternion. Absent keys change nothing.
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
        // Starts at one, so that a part ReadValue does not write stays 1 and not 0.
        Vector3 v = Vector3::One();
        PathScope s(ctx, "scale");
        ReadValue(*it, v, ctx);
        t.LocalScale(v);
    }
    ctx.Flush();
}

// The array under `key`, or null when there is none; a value that is not an array is reported.
const Json* Content::Reader::ArrayOf(const Json& j, const char* key, const std::string& path) {
    auto it = j.find(key);
    if (it == j.end())
        return nullptr;
    if (!it->is_array()) {
        Fail(path, fmt::format("\"{}\" is an array", key));
        return nullptr;
    }
    return &*it;
}

void Content::Reader::ReadComponents(const Json& j, GameObject& go, const std::string& path) {
    if (const Json* components = ArrayOf(j, "components", path))
        for (const Json& c : *components)
            AddComponent(c, go, path);
}

// Adds the component now and leaves its fields for later, so that a reference in any entry can
// find it. Only "type" and "enabled" are used here.
void Content::Reader::AddComponent(const Json& c, GameObject& go, const std::string& path) {
    if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
        Fail(path, "a component entry is an object with a \"type\"");
        return;
    }
    const std::string& typeName = c["type"].get_ref<const std::string&>();
    const TypeInfo* type = content_.world_.Types().Find(typeName);
    if (!type) {
        Fail(path, fmt::format("unknown component type \"{}\"", typeName));
        return;
    }
    Component* comp = nullptr;
    // A type that cannot be created, the Transform that the object already has, and an
    // AddComponent that throws all leave comp null and share the message below.
    try {
        if (type->CanCreate() && typeName != "Transform")
            comp = &go.AddComponent(*type);
    } catch (const std::exception&) {
    }
    if (!comp) {
        Fail(path, fmt::format("\"{}\" is not a component that content can add", typeName));
        return;
    }
    const std::string where = fmt::format("{}#{}", path, type->Name());
    // Set while building and not with the fields, so AssignFields passes over this key. It has an
    // effect only on a Behaviour.
    if (auto e = c.find("enabled"); e != c.end()) {
        if (!e->is_boolean())
            Fail(where, "\"enabled\" is true or false");
        else if (auto* b = dynamic_cast<Behaviour*>(comp))
            b->Enabled(e->get<bool>());
    }
    pending_.push_back(PendingComponent{Ref<Component>(comp), type, &c, where});
}

// Children go on the work list last first, so that they are built in file order.
void Content::Reader::QueueChildren(const Json& j, GameObject& go, const std::string& path, int depth,
                                    std::vector<PendingObject>& work) {
    // Recorded for objects without children too, since the deepest one is usually a leaf.
    depth_ = std::max(depth_, depth);
    const Json* children = ArrayOf(j, "children", path);
    if (!children || children->empty())
        return;
    // An object at the deepest level is fine as long as it has no children. They are not queued,
    // so one line stands for the whole branch.
    if (depth >= MaxObjectDepth) {
        Fail(path, fmt::format("objects nest deeper than {} levels", MaxObjectDepth));
        return;
    }
    for (auto child = children->rbegin(); child != children->rend(); ++child)
        work.push_back(PendingObject{&*child, Ref<GameObject>(go), path, depth + 1});
}

// Runs after the whole file is built. For each component the order is fields, then FinishLoad,
// then CheckContent, and an error stops the later steps for that component only. FinishLoad runs
// before the fields of later components are set, so it must not count on the values in them.
void Content::Reader::AssignFields() {
    for (const PendingComponent& p : pending_) {
        Component* c = p.component.Get();
        if (!c)
            continue;
        FieldContext ctx(*this, p.where);
        void* self = p.type->Self(*c);
        for (auto it = p.entry->begin(); it != p.entry->end(); ++it) {
            // AddComponent has used these two already; they are not fields of the type.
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
        // FinishLoad can rely on fields that were read without an error. Its own problems become
        // errors of the context, which also holds back the check below.
        if (auto* loaded = dynamic_cast<ContentLoaded*>(c); loaded && !ctx.HasErrors()) {
            std::vector<std::string> problems;
            loaded->FinishLoad(content_.world_.Types(), problems);
            for (const std::string& line : problems)
                ctx.Error(line);
        }
        // checking_ is set by CheckAll, so an ordinary load does not spend time on these checks.
        if (auto* checked = dynamic_cast<const ContentChecked*>(c);
            checked && content_.checking_ && !ctx.HasErrors()) {
            std::vector<std::string> problems;
            checked->CheckContent(problems);
            for (const std::string& line : problems)
                ctx.Error(line);
        }
        ctx.Flush();
    }
}

// Does for an asset what AssignFields does for a component, without the CheckContent step.
// `skipKey` is the key that named the type. False tells LoadAsset to discard the asset; the lines
// are in the reader by then.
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

// Finds the object first and then what the field can hold of it. Every null result comes with a
// message in `errors`. "@" searches the roots of this file, "$" loads another resource.
Object* Content::Reader::Resolve(std::string_view text, JsonReadContext::Accept accept, std::string_view,
                                 std::vector<std::string>& errors) {
    if (text.empty() || (text[0] != '@' && text[0] != '$')) {
        errors.push_back(
            fmt::format("\"{}\" is not a reference (\"@path\", \"@path#Type\" or \"$resource\")", text));
        return nullptr;
    }
    const std::size_t hash = text.find('#');
    // "@Player/Hand#Collider" gives the target "Player/Hand" and the type name "Collider"; without
    // a "#" the target runs to the end and the type name is empty.
    const std::string_view target = text.substr(1, hash == std::string_view::npos ? text.npos : hash - 1);
    const std::string_view typeName =
        hash == std::string_view::npos ? std::string_view{} : text.substr(hash + 1);

    Object* base = nullptr;
    if (text[0] == '@') {
        const std::size_t slash = target.find('/');
        const std::string_view rootName = target.substr(0, slash);
        // Roots may share a name. The search goes on until one of them also has the rest of the
        // path, so "@House/Door" can match the second "House".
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
        // Load tells two failures apart: it throws for a resource with mistakes, whose lines are
        // taken over so that the cause is shown, and returns null for one that does not exist.
        try {
            base = content_.Load(target);
        } catch (const ContentError& e) {
            Take(e);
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
        // The search works on a const object, but the reference must be writable; the component
        // belongs to `go`, which is not const.
        base = const_cast<Component*>(c);
    }
    // The named object is offered first. When it does not fit and no type was named, its
    // components are tried in order, so "@Door" can fill a field that holds a component. With
    // "#Type" there is no such second try.
    if (Object* o = accept(base))
        return o;
    if (go && typeName.empty())
        for (const auto& c : go->Components())
            if (Object* o = accept(c.get()))
                return o;
    errors.push_back(fmt::format("\"{}\" refers to an object of another type than this field holds", text));
    return nullptr;
}

// Marks a load in progress. The outermost scope resets the object budget, while nested ones go on
// spending it, so a chain of templates cannot escape the limit by loading each other. The
// destructor also counts down when a load throws.
class Content::LoadScope {
public:
    explicit LoadScope(Content& content) : content_(content) {
        if (content_.loadDepth_++ == 0) {
            content_.loadObjects_ = 0;
            content_.overBudget_ = false;
        }
    }
    ~LoadScope() { --content_.loadDepth_; }
    LoadScope(const LoadScope&) = delete;
    LoadScope& operator=(const LoadScope&) = delete;

private:
    Content& content_;
};

// Reads the settings first, so that layer names are known before content uses them. A bad settings
// file throws out of the constructor.
Content::Content(World& world) : world_(world) {
    LoadProjectSettings();
}

// The cached objects go with the world, so their entries must go too. Known failures are forgotten
// as well, which lets a corrected file load afterwards.
void Content::OnWorldClearing() {
    cache_.clear();
    failed_.clear();
}

// One root serves every Content. The constructor reads ProjectSettings.json from it, so set the
// root before a Content is made.
void Content::SetRoot(std::filesystem::path root) {
    RootPath() = std::move(root);
}
const std::filesystem::path& Content::Root() {
    return RootPath();
}

void Content::LoadProjectSettings() {
    std::string text;
    const auto path = Root() / "ProjectSettings.json";
    // The settings are optional: without the file the layer names stay as they are.
    if (!ReadFile(path, text))
        return;
    const Json doc = ParseText(text, "ProjectSettings.json");
    if (!doc.is_object())
        throw ContentError({"ProjectSettings.json: the settings are a JSON object, {\"layers\": {...}}"});
    if (auto it = doc.find("layers"); it != doc.end() && it->is_object())
        for (auto l = it->begin(); l != it->end(); ++l) {
            // Stays -1 when the key is not a number, so that this case and an index out of range
            // share one error.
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

// The parser's own recursion is bounded by the depth check, and so is every walk over the document.
Json Content::ParseText(std::string_view text, std::string_view sourceName) {
    // Thrown out of the parser's callback. It is not derived from the library's exception, so the
    // two handlers below can give different messages.
    struct TooDeep {};
    // The outermost object or array starts at depth 0. With a limit of 3, the third level starts
    // at depth 2 and passes, the fourth starts at 3 and is refused. Returning true keeps the value
    // in the document.
    const Json::parser_callback_t limit = [](int depth, Json::parse_event_t event, Json&) {
        if (depth >= MaxJsonDepth &&
            (event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start))
            throw TooDeep{};
        return true;
    };
    try {
        return Json::parse(text.begin(), text.end(), limit);
    } catch (const TooDeep&) {
        throw ContentError(
            {fmt::format("{}: the JSON nests deeper than {} levels", sourceName, MaxJsonDepth)});
    } catch (const Json::exception& e) {
        // Numbers out of range raise out_of_range rather than parse_error.
        throw ContentError({fmt::format("{}: malformed JSON: {}", sourceName, StripExceptionTag(e.what()))});
    }
}

std::vector<std::string> Content::SceneNames() const {
    std::vector<std::string> names;
    // With the error code a missing folder gives an empty list instead of an exception, and
    // LoadScene can then say "(none)" in its message.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(Root() / "Scenes", ec))
        if (entry.path().extension() == ".json")
            names.push_back(entry.path().stem().string());
    // A directory is walked in no fixed order; sorting keeps the list the same from run to run.
    std::sort(names.begin(), names.end());
    return names;
}

Scene& Content::LoadScene(std::string_view name) {
    const std::string file = fmt::format("Scenes/{}.json", name);
    std::string text;
    // A name with "/" or ".." is refused before the disk is touched, so that a scene name cannot
    // lead out of the Scenes folder. It gets the same message as a missing file.
    if (name.empty() || name.find('/') != std::string_view::npos ||
        name.find("..") != std::string_view::npos || !ReadFile(Root() / file, text)) {
        const auto names = SceneNames();
        throw ContentError(
            {fmt::format("unknown scene \"{}\"; the scenes are: {}", name,
                         names.empty() ? std::string("(none)") : fmt::format("{}", fmt::join(names, ", ")))});
    }
    // Parsed before the old scenes are unloaded, so an unknown name or malformed JSON leaves them
    // running. A mistake found later, while building, comes after the unload.
    const Json doc = ParseText(text, file);
    world_.UnloadRegularScenes();
    return BuildScene(doc, file, name);
}

// Unlike LoadScene, this leaves the scenes already loaded in place.
Scene& Content::LoadSceneFromText(std::string_view text, std::string_view sourceName,
                                  std::string_view sceneName) {
    return BuildScene(ParseText(text, sourceName), sourceName, sceneName);
}

// Builds all the trees before any field is set, so that "@" references can reach a root further
// down the file. Problems stay in the reader: BuildScene throws them, CheckAll reports them.
void Content::ReadSceneObjects(const Json& doc, Reader& reader) {
    if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()) {
        reader.Fail("", "a scene file is {\"objects\": [...]}");
        return;
    }
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (it.key() != "objects")
            reader.Fail("", fmt::format("unknown key \"{}\"", it.key()));
    for (const Json& o : doc["objects"])
        reader.BuildTree(o);
    reader.AssignFields();
}

Scene& Content::BuildScene(const Json& doc, std::string_view sourceName, std::string_view sceneName) {
    LoadScope scope(*this);
    Scene& scene = world_.BeginSceneBuild(std::string(sceneName));
    Reader reader(*this, std::string(sourceName), scene);
    ReadSceneObjects(doc, reader);
    // One line is enough to give up the whole scene. It is unloaded before the throw, so the
    // caller does not get a half-built one, and FinishSceneBuild runs only for a scene without
    // problems.
    if (!reader.Lines().empty()) {
        std::vector<std::string> lines = reader.Lines();
        world_.UnloadScene(scene);
        throw ContentError(std::move(lines));
    }
    world_.FinishSceneBuild(scene);
    return scene;
}

// Null means not cached. An entry may belong to a resource whose fields are still being set,
// because it is entered before that step.
const Content::Loaded* Content::Cached(std::string_view resourcePath) const {
    auto it = cache_.find(resourcePath);
    return it == cache_.end() ? nullptr : &it->second;
}

// Has three outcomes: the object, null when the path is refused or has no file, and a ContentError
// when the file has mistakes. Both the object and the failure are remembered, so a resource used
// in many places is read once.
Object* Content::Load(std::string_view resourcePath) {
    if (const Loaded* loaded = Cached(resourcePath))
        return loaded->object.Get();
    if (auto it = failed_.find(resourcePath); it != failed_.end())
        throw ContentError(it->second);
    // Only paths below the root are accepted. They give null like a missing file, and the caller
    // words the message.
    if (resourcePath.empty() || resourcePath.find("..") != std::string_view::npos || resourcePath[0] == '/')
        return nullptr;
    std::string text;
    if (!ReadFile(Root() / (std::string(resourcePath) + ".json"), text))
        return nullptr;
    return LoadRecorded(resourcePath, text);
}

// Forgets an earlier failure, since the new text may be good. The cache is not asked either: the
// text is built even when the path is loaded, and the new object takes over the entry.
Object* Content::LoadFromText(std::string_view resourcePath, std::string_view text) {
    if (auto it = failed_.find(resourcePath); it != failed_.end())
        failed_.erase(it);
    return LoadRecorded(resourcePath, text);
}

// Remembers a failure under its path, so that Load can repeat the lines without reading the file
// again. In a cycle A, B, A the inner A fails while the outer A is still in loading_, so nothing
// is recorded for it there; the outer load records A once it has left the list.
Object* Content::LoadRecorded(std::string_view resourcePath, std::string_view text) {
    const std::string file = std::string(resourcePath) + ".json";
    try {
        return LoadResource(resourcePath, ParseText(text, file), file);
    } catch (const ContentError& e) {
        // A resource that refers to itself fails in its own load; that load records the failure.
        if (std::find(loading_.begin(), loading_.end(), resourcePath) == loading_.end())
            failed_.insert_or_assign(std::string(resourcePath), e.Lines());
        throw;
    }
}

Object* Content::LoadResource(std::string_view resourcePath, const Json& doc, std::string_view sourceName) {
    const std::string key(resourcePath);
    // loading_ holds the resources now being loaded, outermost first. Finding the key there means
    // that the chain of references has come back to its start, which would otherwise recurse
    // without end.
    if (std::find(loading_.begin(), loading_.end(), key) != loading_.end())
        throw ContentError(
            {fmt::format("{}: the resource refers to itself through \"$\" references", sourceName)});
    // Each nested resource takes further stack frames, so a long chain without a cycle needs a
    // limit as well.
    if (loading_.size() >= static_cast<std::size_t>(MaxTemplateNesting))
        throw ContentError({fmt::format("{}: resources refer to each other through \"$\" references deeper "
                                        "than {} levels",
                                        sourceName, MaxTemplateNesting)});
    LoadScope scope(*this);
    loading_.push_back(key);
    // Takes the key off again on every way out, also when a ContentError passes through. A key
    // left behind would make the next load of this resource look like a cycle.
    struct Pop {
        std::vector<std::string>& v;
        ~Pop() { v.pop_back(); }
    } pop{loading_};

    // Templates are built in the world's template scene, apart from the regular scenes;
    // MakeInstance copies from there.
    Reader reader(*this, std::string(sourceName), world_.TemplateScene());
    Object* result = nullptr;
    if (doc.is_object() && doc.contains("template"))
        result = LoadTemplate(key, doc, reader);
    else if (doc.is_object() && doc.contains("asset") && doc["asset"].is_string())
        result = LoadAsset(key, doc, reader);
    else
        reader.Fail("", "a resource file is {\"template\": {...}} or {\"asset\": \"Type\", ...}");
    // The lines decide, not the result: a null result comes with at least one line, so this
    // function does not return null for a bad file.
    if (!reader.Lines().empty())
        throw ContentError(reader.Lines());
    return result;
}

Object* Content::LoadTemplate(const std::string& key, const Json& doc, Reader& reader) {
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (it.key() != "template")
            reader.Fail("", fmt::format("unknown key \"{}\"", it.key()));
    // The key is not cached while the tree is built. A template that instances itself therefore
    // reaches LoadResource again and is refused as a cycle, whereas a field that refers to it is
    // resolved later, from the cache.
    GameObject* root = reader.BuildTree(doc["template"]);
    if (root) {
        // Cached before its fields are set, so that its own "$" references find it.
        cache_[key] = Loaded{Ref<Object>(root), reader.Made(), reader.Depth()};
        reader.AssignFields();
    }
    if (!reader.Lines().empty()) {
        // The entry goes first, so that the cache does not lead to an object that is being
        // destroyed.
        cache_.erase(key);
        if (root)
            world_.DestroyImmediate(*root);
        return nullptr;
    }
    return root;
}

Object* Content::LoadAsset(const std::string& key, const Json& doc, Reader& reader) {
    const std::string& typeName = doc["asset"].get_ref<const std::string&>();
    const TypeInfo* type = world_.Types().Find(typeName);
    std::unique_ptr<Object> made = type ? type->Create() : nullptr;
    // Components and game objects are refused, because they live in a scene and not on their own
    // as assets. A null type gives a null `made`, so past this check `type` is not null.
    if (!made || dynamic_cast<Component*>(made.get()) || dynamic_cast<GameObject*>(made.get())) {
        reader.Fail("", fmt::format("unknown asset type \"{}\"", typeName));
        return nullptr;
    }
    // The name is the last part of the path: "Prefabs/MapData/SaveMapData" gives "SaveMapData".
    made->Name(std::filesystem::path(key).filename().string());
    if (auto* a = dynamic_cast<Asset*>(made.get()))
        a->ResourcePath(key);
    // The world owns the asset from here on; `made` is empty and only the reference may be used.
    Object& asset = world_.AdoptAsset(std::move(made));
    // Cached before its fields are read, so that the asset can refer to itself. Count and depth
    // keep their defaults, since an asset cannot be instanced.
    cache_[key] = Loaded{Ref<Object>(asset)};
    if (reader.ReadAssetFields(asset, *type, doc, "asset"))
        return &asset;
    cache_.erase(key);
    world_.DestroyImmediate(asset);
    return nullptr;
}

// Loads every JSON file below the root except the project settings and returns the problems found,
// an empty list when there are none. A file with mistakes does not stop the walk. `checkTemplate`
// may be empty; otherwise it sees each template that loaded.
std::vector<std::string> Content::CheckAll(const TemplateCheck& checkTemplate) {
    std::vector<std::string> problems;
    // A bad resource turns up again in each file that uses it; every line is kept once.
    const auto report = [&](const std::vector<std::string>& lines) {
        for (const std::string& line : lines)
            if (std::find(problems.begin(), problems.end(), line) == problems.end())
                problems.push_back(line);
    };
    std::error_code ec;
    if (!std::filesystem::is_directory(Root() / "Scenes", ec))
        problems.push_back(fmt::format("{}: there is no Scenes folder", Root().string()));
    // A world of its own keeps the check away from the caller's objects and cache. It needs the
    // caller's types to know the same components, and it is the current world while the files
    // load.
    World scratch;
    scratch.Types(world_.Types());
    World* previous = World::CurrentOrNull();
    scratch.MakeCurrent();
    Content& c = Content::Of(scratch);
    c.checking_ = true;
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
                const Json doc = ParseText(text, relText);
                // This path goes around BuildScene, so it must open the scope itself; without it
                // the object budget would run on from one scene to the next.
                LoadScope scope(c);
                Scene& s = scratch.BeginSceneBuild(rel.stem().string());
                Reader reader(c, relText, s);
                ReadSceneObjects(doc, reader);
                report(reader.Lines());
                // The scene is dropped without FinishSceneBuild, since only its lines are wanted.
                scratch.UnloadScene(s);
            } else {
                // Takes off the 5 characters of ".json": "Prefabs/Door.json" becomes
                // "Prefabs/Door", the form that "$" references use and the cache is keyed by.
                const std::string resourcePath = relText.substr(0, relText.size() - 5);
                const auto* root = dynamic_cast<const GameObject*>(c.Load(resourcePath));
                if (root && checkTemplate) {
                    std::vector<std::string> lines;
                    checkTemplate(resourcePath, *root, lines);
                    report(lines);
                }
            }
        } catch (const ContentError& e) {
            report(e.Lines());
        }
    }
    // Gives the caller its current world back before the scratch world ends with this function.
    if (previous)
        previous->MakeCurrent();
    return problems;
}

} // namespace eng
