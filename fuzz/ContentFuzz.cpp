// Any content tree ends in a scene or in a ContentError, never in a crash, a runaway stack or unbounded
// memory. The input is a scene and the templates it may instance, written as files and read by the
// file loader: its parts are split at lines "---", the first is Scenes/Fuzz.json and the others
// Prefabs/F1.json, Prefabs/F2.json, ...
#include "engine/content/Content.h"
#include "engine/core/Log.h"
#include "foundations/RegisterFoundationsTypes.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>

namespace {

// A component with fields of several kinds, so that the fuzzer reaches the value readers.
class Sample final : public eng::Behaviour {
public:
    int Count = 0;
    float Speed = 0;
    std::string Text;
    std::vector<eng::Vector3> Points;
    eng::Ref<eng::GameObject> Target;
    std::map<std::string, int> Table;
    static constexpr auto Fields() {
        return eng::FieldList{
            eng::Tunable("Count", &Sample::Count),   eng::Tunable("Speed", &Sample::Speed),
            eng::Tunable("Text", &Sample::Text),     eng::Tunable("Points", &Sample::Points),
            eng::Tunable("Target", &Sample::Target), eng::Tunable("Table", &Sample::Table)};
    }
};

constexpr int MaxTemplates = 8;

const std::filesystem::path& ContentRoot() {
    static const std::filesystem::path root = [] {
        eng::Log::SetEcho(false);
        RegisterFoundationsTypes(eng::TypeRegistry::Default());
        eng::TypeRegistry::Default().Register<Sample>();
        std::string pattern = (std::filesystem::temp_directory_path() / "fuzz-content-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            std::abort();
        const std::filesystem::path made(pattern);
        std::filesystem::create_directories(made / "Scenes");
        std::filesystem::create_directories(made / "Prefabs");
        eng::Content::SetRoot(made);
        std::atexit([] { std::filesystem::remove_all(eng::Content::Root()); });
        return made;
    }();
    return root;
}

void WriteFile(const std::filesystem::path& file, std::string_view text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path& root = ContentRoot();
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    constexpr std::string_view separator = "\n---\n";
    for (int part = 0; part <= MaxTemplates; ++part) {
        const std::size_t end = rest.find(separator);
        const std::string_view text = rest.substr(0, end);
        const std::filesystem::path file = part == 0
                                               ? root / "Scenes" / "Fuzz.json"
                                               : root / "Prefabs" / ("F" + std::to_string(part) + ".json");
        if (part == 0 || !rest.empty())
            WriteFile(file, text);
        else
            std::filesystem::remove(file);
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + separator.size());
    }
    {
        eng::World world;
        world.MakeCurrent();
        try {
            eng::Content::Of(world).LoadScene("Fuzz");
            world.Tick(1.0 / 60.0);
        } catch (const eng::ContentError&) {
        }
    }
    eng::Log::ClearEntries();
    return 0;
}
