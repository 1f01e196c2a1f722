/*
 * Gives each test a world of its own on cleared process-wide state. The constructor wipes the
 * statics and the log before it makes the world, so what a test later reads from the log begins
 * with that world. Loading, stepping and looking up all act on this one world, which the
 * destructor takes down before echo comes back on.
 */
#include "tests/support/TestWorld.h"

#include "engine/core/ProcessStatics.h"

namespace eng::test {

TestWorld::TestWorld() {
    ProcessStatics::ResetAll();
    Log::SetEcho(false);
    Log::ClearEntries();
    world_ = std::make_unique<World>();
    world_->MakeCurrent();
}

TestWorld::TestWorld(std::string_view sceneJson) : TestWorld() {
    LoadScene(sceneJson);
}

TestWorld::~TestWorld() {
    // The world goes while echo is still off, so whatever it logs on its way out stays quiet.
    world_.reset();
    Log::SetEcho(true);
}

void TestWorld::StepFrames(int count, double delta) {
    for (int i = 0; i < count; ++i)
        world_->Tick(delta);
}

Scene& TestWorld::LoadScene(std::string_view sceneJson, std::string_view name) {
    return content().LoadSceneFromText(sceneJson, "test.json", name);
}

GameObject& TestWorld::Object(std::string_view path) {
    // Without a slash `slash` is npos and the root name is the whole path; "World/Cloud" splits
    // into the root "World" and "Cloud" below it.
    const std::size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    for (Scene* s : world_->LoadedScenes())
        for (GameObject* r : s->RootObjects()) {
            if (r->Name() != rootName)
                continue;
            if (slash == std::string_view::npos)
                return *r;
            // A root of the right name without the child does not end the search, as another root
            // may share its name.
            if (Transform* t = r->GetTransform().Find(path.substr(slash + 1)))
                return t->GetGameObject();
        }
    for (GameObject* r : world_->DontDestroyScene().RootObjects())
        if (r->Name() == rootName) {
            if (slash == std::string_view::npos)
                return *r;
            if (Transform* t = r->GetTransform().Find(path.substr(slash + 1)))
                return t->GetGameObject();
        }
    throw std::logic_error("no object " + std::string(path));
}

static std::vector<std::string> EntriesOf(LogLevel level) {
    std::vector<std::string> out;
    for (const LogEntry& e : Log::Entries())
        if (e.level == level)
            out.push_back(e.text);
    return out;
}

std::vector<std::string> TestWorld::Errors() {
    return EntriesOf(LogLevel::Error);
}
std::vector<std::string> TestWorld::Infos() {
    return EntriesOf(LogLevel::Info);
}

} // namespace eng::test
