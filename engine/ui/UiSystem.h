#pragma once
// The UI of a world: its canvases, the layout resolved every frame, pointer routing and the draw data.
//
// In the input phase it lays the canvases out and routes this frame's pointers: for each pointer (the
// mouse is 0, touch fingers 1, 2, ...) the topmost raycast-target graphic under it at the press decides
// the takers of its down, drag, up and click events (see PointerHandler), so several pointers work
// different controls at once. Scripted clicks ("click <path>") press the button at that object path.
// In the UI phase it lays out again and, when a presenter draws the UI, builds the frame's draw data:
// canvases by sorting order, each in hierarchy order, images as sprite quads and texts as glyph quads.
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/TextureSet.h"
#include "engine/scene/WorldSystem.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/PointerEvent.h"

#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Camera;
class Canvas;
class Component;
class GameObject;
class Graphic;
class Image;
class RectTransform;
class Text;
class World;

class UiSystem final : public WorldSystem {
public:
    static constexpr std::array<FramePhase, 2> Phases{FramePhase::Input, FramePhase::Ui};
    explicit UiSystem(World& world);
    ~UiSystem() override;
    static UiSystem& Of(World& world);

    void RunPhase(FramePhase phase) override;
    void OnWorldClearing() override;

    void Register(Canvas& canvas);
    void Unregister(Canvas& canvas);

    void Layout();
    void Route();
    void BuildDrawData();
    const DrawList2D& DrawData() const { return draw_; }
    // Draw data is built in the UI phase only while a presenter draws it.
    void Drawing(bool drawing) { drawing_ = drawing; }

    TextureSet& Textures() { return textures_; }
    FontLibrary& Fonts() { return fonts_; }
    // The texture of a sprite file (under the content folder); a placeholder, reported once, when it
    // cannot be read.
    std::uint32_t SpriteTexture(std::string_view path);

    // The topmost raycast-target graphic under the screen point as of the last layout; null when none.
    // Borrowed for one call.
    Graphic* Raycast(Vector2 screen) const;
    // The number of graphics laid out in the last layout.
    std::size_t ElementCount() const { return elements_.size(); }

private:
    struct Element {
        Ref<Graphic> graphic;
        std::array<Vector2, 4> corners; // screen: bottom-left, top-left, top-right, bottom-right
        Vector2 pixelSize;              // the rectangle in screen pixels
        float scale = 1.0f;
        bool axisAligned = false;
        bool text = false;
    };
    struct PointerState {
        Vector2 last;
        Vector2 press;
        Ref<Component> down, drag, up, click;
    };
    void LayoutCanvas(Canvas& canvas);
    void LayoutTree(GameObject& object, const RectTransform* parent, const Camera* camera, float scale);
    void RoutePointer(int id, Vector2 position, bool began, bool ended);
    void Dispatch(const Ref<Component>& target, unsigned event, PointerEvent& data);
    void RouteClicks();
    void UpdateHover();
    void DrawImage(const Element& e, Image& image);
    void DrawText(const Element& e, Text& text);

    World& world_;
    std::vector<Ref<Canvas>> canvases_;
    std::vector<Canvas*> sorted_;
    std::vector<Element> elements_;
    std::map<int, PointerState> pointers_;
    Ref<Component> hovered_;
    TextureSet textures_;
    FontLibrary fonts_{textures_};
    std::map<std::string, std::uint32_t, std::less<>> sprites_;
    DrawList2D draw_;
    bool drawing_ = false;
};

} // namespace eng
