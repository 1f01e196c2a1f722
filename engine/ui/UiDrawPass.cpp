#include "engine/ui/UiDrawPass.h"

#include "engine/render/Presenter.h"
#include "engine/render/UiRenderer.h"
#include "engine/scene/World.h"
#include "engine/ui/UiSystem.h"

#include <memory>

namespace eng {

void AttachUi(Presenter& presenter, World& world) {
    UiSystem::Of(world).Drawing(true);
    // Made inside the first pass, where the presenter's GL context is current; the presenter drops its
    // passes before the context goes.
    auto renderer = std::make_shared<std::unique_ptr<UiRenderer>>();
    presenter.AddDrawPass([renderer](World& w, FrameSize size) {
        UiSystem* ui = w.FindSystem<UiSystem>();
        if (!ui)
            return;
        if (!*renderer)
            *renderer = std::make_unique<UiRenderer>();
        (*renderer)->Draw(ui->DrawData(), ui->Textures(), size.width, size.height);
    });
}

} // namespace eng
