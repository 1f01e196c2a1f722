#pragma once
// Opens a small window presenter on a test's world: under a display, or through SDL's offscreen driver
// without one. Header-only, so that only the tests that draw link the presenter.
#include "engine/render/Presenter.h"
#include "engine/render/PresenterError.h"
#include "tests/support/GlTestSupport.h"

#include <optional>
#include <string>

namespace eng::test {

// The reason when no GL 3.3 context can be made (the test skips), else nothing.
inline std::optional<std::string> OpenTestPresenter(std::optional<Presenter>& presenter, World& world,
                                                    int width, int height) {
    Presenter::Settings settings;
    settings.width = width;
    settings.height = height;
    settings.offscreen = !DisplayAvailable();
    try {
        presenter.emplace(world, settings);
        PinLoadedLibraries();
    } catch (const PresenterError& e) {
        return std::string(e.what());
    }
    return std::nullopt;
}

} // namespace eng::test
