// Any text handed to the scene loader ends in a scene or in a ContentError, never in a crash.
#include "engine/content/Content.h"
#include "engine/core/Log.h"
#include "foundations/RegisterFoundationsTypes.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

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

eng::World& FuzzWorld() {
    static eng::World* world = [] {
        eng::Log::SetEcho(false);
        RegisterFoundationsTypes(eng::TypeRegistry::Default());
        eng::TypeRegistry::Default().Register<Sample>();
        auto* w = new eng::World();
        w->MakeCurrent();
        return w;
    }();
    return *world;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    eng::World& world = FuzzWorld();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        eng::Content::Of(world).LoadSceneFromText(text, "fuzz.json", "Fuzz");
    } catch (const eng::ContentError&) {
    }
    world.UnloadRegularScenes();
    world.Tick(1.0 / 60.0);
    eng::Log::ClearEntries();
    return 0;
}
