#pragma once
// A world for tests: a fresh process state (singleton slots, closing flags), a world built from JSON
// text, frames stepped with a fake clock, and the log readable.
#include "engine/content/Content.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/World.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng::test {

class TestWorld {
public:
    TestWorld();
    explicit TestWorld(std::string_view sceneJson);
    ~TestWorld();
    TestWorld(const TestWorld&) = delete;
    TestWorld& operator=(const TestWorld&) = delete;

    World& world() { return *world_; }
    Content& content() { return Content::Of(*world_); }

    // Frames of `delta` seconds of real time each.
    void StepFrames(int count, double delta = 1.0 / 60.0);
    Scene& LoadScene(std::string_view sceneJson, std::string_view name = "Test");

    // An object of the loaded scenes by its path of names ("World/Cloud"); throws when there is none.
    GameObject& Object(std::string_view path);
    template <class T>
    T& Get(std::string_view path) {
        T* t = Object(path).GetComponent<T>();
        if (!t)
            throw std::logic_error("no such component on " + std::string(path));
        return *t;
    }

    static std::vector<std::string> Errors();
    static std::vector<std::string> Infos();
    static std::size_t ErrorsContaining(std::string_view text) {
        return Log::CountContaining(text, LogLevel::Error);
    }

private:
    std::unique_ptr<World> world_;
};

} // namespace eng::test
