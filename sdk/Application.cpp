/*
 * Holds the app's identity, device kind and opened addresses in one process-wide State that starts
 * from the defaults in the class. Setters take effect at once, and quitting is passed on to the
 * current world.
 */
#include "sdk/Application.h"

#include "engine/core/Log.h"
#include "engine/core/ProcessStatics.h"
#include "engine/scene/World.h"
#include "sdk/ServiceLog.h"

namespace sdk {
namespace {

struct State {
    // Braces are needed: std::string converts from string_view only explicitly.
    std::string identifier{Application::DefaultIdentifier};
    std::string productName{Application::DefaultProductName};
    bool iphone = false;
    std::vector<std::string> opened;
};

State& S() {
    static State s = (eng::ProcessStatics::Register([] { S() = State{}; }), State{});
    return s;
}

} // namespace

const std::string& Application::Identifier() {
    return S().identifier;
}
void Application::Identifier(std::string identifier) {
    S().identifier = std::move(identifier);
}
const std::string& Application::ProductName() {
    return S().productName;
}
bool Application::IsIPhone() {
    return S().iphone;
}
void Application::IsIPhone(bool iphone) {
    S().iphone = iphone;
}

void Application::OpenURL(std::string_view url) {
    S().opened.emplace_back(url);
    ServiceLog::Write("application", "open " + std::string(url));
    eng::Log::Info("Open URL: {}", url);
}

const std::vector<std::string>& Application::OpenedURLs() {
    return S().opened;
}

void Application::Quit() {
    // Without a current world, Quit does nothing.
    if (eng::World* world = eng::World::CurrentOrNull())
        world->RequestQuit();
}

} // namespace sdk
