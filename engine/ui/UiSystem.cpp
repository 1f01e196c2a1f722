/*
 * Turns the registered canvases into a flat list of elements, bottom to top, which serves both hit
 * tests and drawing. Layout rebuilds the list; Raycast reads it from the end, so what is drawn
 * last is hit first, and BuildDrawData reads it from the start. Route works on the list as the
 * last Layout left it, so changes made by a handler show up in hits only after the next one.
 * Canvases, graphics and event takers are held as Ref and looked up again at use, because they may
 * be gone by then.
 */
#include "engine/ui/UiSystem.h"

#include "engine/content/Content.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSpace.h"

#include <stb_image.h>

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

// Red lands in the lowest byte and alpha in the highest, which is why the draw methods test rgba
// >> 24 for full transparency. Opaque red packs to 0xFF0000FF, a channel of 0.5 rounds to 128, and
// NaN or infinity becomes 0.
std::uint32_t Pack(eng::Color c) {
    const auto channel = [](float v, int shift) {
        const float clamped = std::isfinite(v) ? Mathf::Clamp01(v) : 0.0f;
        return static_cast<std::uint32_t>(std::lround(clamped * 255.0f)) << shift;
    };
    return channel(c.r, 0) | channel(c.g, 8) | channel(c.b, 16) | channel(c.a, 24);
}

// Inside the convex quad (either winding), edges included.
bool InQuad(const std::array<Vector2, 4>& q, Vector2 p) {
    bool positive = false, negative = false;
    for (std::size_t i = 0; i < 4; ++i) {
        // The sign tells on which side of the edge the point lies. Inside, all four agree; on an
        // edge the product is zero and sets neither flag, so only a mix of signs means outside.
        const float c = Vector2::Cross(q[(i + 1) % 4] - q[i], p - q[i]);
        positive |= c > 0.0f;
        negative |= c < 0.0f;
    }
    return !(positive && negative);
}

// Splits at the first slash: "Menu/Play" looks for a root named "Menu" and lets its transform find
// "Play". If that root lacks the rest, the search goes on, so a later root of the same name can
// still match. Loaded scenes come before the don't-destroy scene.
GameObject* FindByPath(World& world, std::string_view path) {
    const std::size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    std::vector<Scene*> scenes = world.LoadedScenes();
    scenes.push_back(&world.DontDestroyScene());
    for (Scene* s : scenes)
        for (GameObject* r : s->RootObjects()) {
            if (r->Name() != rootName)
                continue;
            if (slash == std::string_view::npos)
                return r;
            if (Transform* t = r->GetTransform().Find(path.substr(slash + 1)))
                return &t->GetGameObject();
        }
    return nullptr;
}

// A Behaviour must be enabled as well as active; other components have no such switch here, so
// their object's state decides.
bool Usable(const Component& c) {
    const auto* b = dynamic_cast<const Behaviour*>(&c);
    return b ? b->IsActiveAndEnabled() : c.GetGameObject().ActiveInHierarchy();
}

// The first component from the object up through its parents that takes the event.
Component* FindTaker(GameObject* from, unsigned event) {
    // A null start skips the loop and gives null. A handler that is unusable or does not take this
    // event is passed over and the climb goes on, so a press on a plain child reaches its parent's
    // handler.
    for (Transform* t = from ? &from->GetTransform() : nullptr; t; t = t->Parent())
        for (const auto& c : t->GetGameObject().Components())
            if (const auto* h = dynamic_cast<const PointerHandler*>(c.get()))
                if ((h->PointerEventsTaken() & event) && Usable(*c))
                    return c.get();
    return nullptr;
}

TextureImage Placeholder() {
    // A magenta and black check, plainly not a picture of the game's.
    TextureImage image;
    image.width = image.height = 8;
    image.rgba.resize(8 * 8 * 4);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            // Integer division makes blocks of four pixels: (0,0) sums to 0 and is magenta, (4,0)
            // sums to 1 and is black, (4,4) sums to 2 and is magenta again.
            const bool on = ((x / 4) + (y / 4)) % 2 == 0;
            std::uint8_t* p = &image.rgba[static_cast<std::size_t>((y * 8 + x) * 4)];
            p[0] = on ? 255 : 0;
            p[1] = 0;
            p[2] = on ? 255 : 0;
            p[3] = 255;
        }
    return image;
}

} // namespace

UiSystem::UiSystem(World& world) : world_(world) {}
UiSystem::~UiSystem() = default;

UiSystem& UiSystem::Of(World& world) {
    return world.System<UiSystem>();
}

void UiSystem::RunPhase(FramePhase phase) {
    if (phase == FramePhase::Input) {
        // A press or a release looks for what lies under the pointer now; moves and hovering make do
        // with the last frame's layout.
        const InputState& input = world_.GetInput();
        bool hits = !input.ButtonClicks().empty();
        for (const Pointer& p : input.Pointers())
            hits |= p.phase == PointerPhase::Began || p.phase == PointerPhase::Ended;
        if (hits)
            Layout();
        Route();
        return;
    }
    Layout();
    if (drawing_)
        BuildDrawData();
}

// The sprite cache, the textures and the fonts are left alone, so a sprite path seen before needs
// no second read from disk.
void UiSystem::OnWorldClearing() {
    canvases_.clear();
    elements_.clear();
    pointers_.clear();
    hovered_ = {};
}

// A second registration is ignored; a duplicate entry would lay out and draw the canvas twice.
void UiSystem::Register(Canvas& canvas) {
    const Ref<Canvas> ref(canvas);
    if (std::find(canvases_.begin(), canvases_.end(), ref) == canvases_.end())
        canvases_.push_back(ref);
}

void UiSystem::Unregister(Canvas& canvas) {
    std::erase(canvases_, Ref<Canvas>(canvas));
}

void UiSystem::Layout() {
    elements_.clear();
    sorted_.clear();
    for (const Ref<Canvas>& c : canvases_)
        if (Canvas* canvas = c.Get(); canvas && canvas->IsActiveAndEnabled() && canvas->IsRootCanvas())
            sorted_.push_back(canvas);
    // A stable insertion sort: few canvases, and std::stable_sort would allocate every frame.
    for (std::size_t i = 1; i < sorted_.size(); ++i)
        for (std::size_t j = i; j > 0 && sorted_[j - 1]->SortOrder > sorted_[j]->SortOrder; --j)
            std::swap(sorted_[j - 1], sorted_[j]);
    // Lower sort orders go first and so end up beneath. Canvases of equal order keep the order in
    // which they were registered.
    for (Canvas* canvas : sorted_)
        LayoutCanvas(*canvas);
}

// Puts the canvas's centre at the centre of the screen, in pixels for an overlay or at a distance
// in front of the camera, then resolves the root rectangle and walks the children. Only the
// children go through LayoutTree, so a graphic on the canvas object itself yields no element.
void UiSystem::LayoutCanvas(Canvas& canvas) {
    RectTransform* root = canvas.GetComponent<RectTransform>();
    if (!root)
        root = &canvas.GetGameObject().AddComponent<RectTransform>();
    const Vector2 size = canvas.CanvasSize();
    const float scale = canvas.ScaleFactor();
    const Camera* camera = canvas.DrawCamera();
    Transform& t = canvas.GetTransform();
    Vector3 position;
    Quaternion rotation = Quaternion::Identity();
    Vector3 worldScale{scale, scale, 1.0f};
    // The offset from the pivot to the centre, subtracted from the pose below. With pivot (0,0),
    // size 800x600 and scale 2 on a 1600x1200 screen it is (400,300), and the overlay's pivot
    // lands at 800 - 400 * 2 = 0, the left edge.
    const Vector2 fromCentre = (Vector2(0.5f, 0.5f) - root->Pivot) * size; // canvas units
    if (camera) {
        const Transform& eye = camera->GetTransform();
        const Vector2 screen = UiSpace::ScreenSize();
        const float distance = canvas.Distance > 0.0f ? canvas.Distance : 1.0f;
        // Keeps the tangent below positive and finite.
        const float fov = std::clamp(camera->FieldOfView, 0.01f, 179.0f);
        // World units covered by one pixel at this distance: a field of view of 90 degrees,
        // distance 1 and height 1000 give 2 * 1 * 1 / 1000 = 0.002. The lower bound of one pixel
        // avoids dividing by zero.
        const float perPixel =
            2.0f * distance * std::tan(fov * 0.5f * Mathf::Deg2Rad) / std::max(screen.y, 1.0f);
        // One canvas unit becomes k world units, which cover scale pixels at this distance. That
        // lets LayoutTree compute pixel sizes with the same scale for camera and overlay canvases.
        const float k = perPixel * scale;
        rotation = eye.Rotation();
        worldScale = {k, k, k};
        position = eye.Position() + eye.Forward() * distance -
                   rotation * Vector3(fromCentre.x * k, fromCentre.y * k, 0);
    } else {
        const Vector2 screen = UiSpace::ScreenSize();
        position = {screen.x * 0.5f - fromCentre.x * scale, screen.y * 0.5f - fromCentre.y * scale, 0.0f};
    }
    // Only a change is written: every write of a pose tells the physics something moved. A root canvas
    // held by another object (a template's root, say) is placed on the screen all the same: its pose
    // is written in world terms and its scale against its holder's.
    if (!(t.Position() == position) || !(t.Rotation() == rotation))
        t.SetPositionAndRotation(position, rotation);
    Vector3 localScale = worldScale;
    if (const Transform* holder = t.Parent()) {
        const Vector3 held = holder->LossyScale();
        // A wanted scale of 2 under a holder scaled by 4 gives 0.5. A holder scale near zero
        // cannot be divided out, so the wanted scale is used as it is.
        const auto against = [](float world, float by) { return std::fabs(by) > 1e-6f ? world / by : world; };
        localScale = {against(worldScale.x, held.x), against(worldScale.y, held.y),
                      against(worldScale.z, held.z)};
    }
    if (!(t.LocalScale() == localScale))
        t.LocalScale(localScale);
    // The root has no parent rectangle, so it resolves against the canvas size; if that fails,
    // nothing on this canvas is laid out.
    if (!root->Resolve(nullptr, &size))
        return;
    for (Transform* child : canvas.GetTransform().Children())
        LayoutTree(child->GetGameObject(), root, camera, scale);
}

// Adds an object's graphics before its children's, so children are drawn over their parent and are
// hit before it. A branch ends at an inactive object, at one without a rectangle, or at a
// rectangle that does not resolve.
void UiSystem::LayoutTree(GameObject& object, const RectTransform* parent, const Camera* camera,
                          float scale) {
    if (!object.ActiveInHierarchy())
        return;
    static const TypeInfo& rectType = TypeInfo::Of<RectTransform>();
    static const TypeInfo& imageType = TypeInfo::Of<Image>();
    static const TypeInfo& textType = TypeInfo::Of<Text>();
    // Types are compared by their descriptions: a dynamic cast per component would cost most of a frame.
    RectTransform* rect = nullptr;
    for (const auto& c : object.Components())
        if (c->Type() == &rectType) {
            rect = static_cast<RectTransform*>(c.get());
            break;
        }
    if (!rect)
        return; // no rectangle: nothing of this branch is laid out
    if (!rect->Resolve(parent, nullptr))
        return;
    for (const auto& c : object.Components()) {
        // Equal descriptions mean the exact type, which makes the static casts here and in
        // BuildDrawData valid. A subclass with a description of its own would not be picked up.
        const bool image = c->Type() == &imageType;
        const bool text = c->Type() == &textType;
        if (!image && !text)
            continue;
        Element e;
        e.graphic = Ref<Graphic>(*static_cast<Graphic*>(c.get()));
        e.text = text;
        const std::array<Vector3, 4> world = rect->ResolvedWorldCorners();
        for (std::size_t i = 0; i < 4; ++i)
            e.corners[i] = UiSpace::WorldToScreen(camera, world[i]);
        e.pixelSize = rect->ResolvedSize() * scale;
        e.scale = scale;
        const Vector2 span = e.corners[2] - e.corners[0];
        // Corners 0 and 1 must share x, corners 0 and 3 must share y, and the diagonal must match
        // the pixel size. The last test rules out a rectangle turned by 180 degrees, whose
        // diagonal is negative, and one scaled further by its transform.
        e.axisAligned = !camera && std::fabs(e.corners[0].x - e.corners[1].x) < 0.01f &&
                        std::fabs(e.corners[0].y - e.corners[3].y) < 0.01f &&
                        std::fabs(span.x - e.pixelSize.x) < 0.01f &&
                        std::fabs(span.y - e.pixelSize.y) < 0.01f;
        elements_.push_back(e);
    }
    for (Transform* child : object.GetTransform().Children())
        LayoutTree(child->GetGameObject(), rect, camera, scale);
}

Graphic* UiSystem::Raycast(Vector2 screen) const {
    // Walks backwards because later elements lie on top. Graphics destroyed since the layout, and
    // those that are no raycast target, let the point through to what is beneath.
    for (auto it = elements_.rbegin(); it != elements_.rend(); ++it) {
        Graphic* g = it->graphic.Get();
        if (g && g->RaycastTarget() && InQuad(it->corners, screen))
            return g;
    }
    return nullptr;
}

// Checks the target anew for every event, since it may have been destroyed or disabled after the
// press chose it. A standard exception from a handler is logged and goes no further, so the
// remaining pointers are still routed.
void UiSystem::Dispatch(const Ref<Component>& target, unsigned event, PointerEvent& data) {
    Component* c = target.Get();
    if (!c || !Usable(*c))
        return;
    auto* h = dynamic_cast<PointerHandler*>(c);
    if (!h)
        return;
    try {
        switch (event) {
        case PointerDown:
            h->PointerPressed(data);
            break;
        case PointerDrag:
            h->PointerDragged(data);
            break;
        case PointerUp:
            h->PointerReleased(data);
            break;
        // PointerClick is the one other event that RoutePointer sends.
        default:
            h->PointerClicked(data);
            break;
        }
    } catch (const std::exception& e) {
        Log::Error("A pointer handler on {} threw: {}", c->GetGameObject().Name(), e.what());
    }
}

// The press fixes the takers for the whole life of the pointer, so a drag keeps going to the same
// component after the pointer has left it. A pointer with no stored state is treated as pressed at
// its current position, whatever its phase.
void UiSystem::RoutePointer(int id, Vector2 position, bool began, bool ended) {
    auto it = pointers_.find(id);
    if (began || it == pointers_.end()) {
        PointerState s;
        s.last = s.press = position;
        GameObject* hit = nullptr;
        if (Graphic* g = Raycast(position))
            hit = &g->GetGameObject();
        const auto ref = [](Component* c) { return c ? Ref<Component>(*c) : Ref<Component>(); };
        // Each event finds its own taker, so one press can send its drag to a scrolling parent,
        // say, and its click to a child.
        s.down = ref(FindTaker(hit, PointerDown));
        s.drag = ref(FindTaker(hit, PointerDrag));
        s.up = ref(FindTaker(hit, PointerUp));
        s.click = ref(FindTaker(hit, PointerClick));
        // Replaces any state left under the same id, should a new press come without an end to the
        // last one.
        it = pointers_.insert_or_assign(id, s).first;
        PointerEvent data{id, position, Vector2::Zero(), position};
        Dispatch(it->second.down, PointerDown, data);
        it = pointers_.find(id); // a handler may have routed again
        if (it == pointers_.end())
            return;
    } else if (!(position == it->second.last)) {
        // With the last position (100,50) and the current one (110,50) the delta is (10,0), while
        // the press position stays that of the start.
        PointerEvent data{id, position, position - it->second.last, it->second.press};
        it->second.last = position;
        // A copy, because Dispatch takes a reference and the map entry may be erased while the
        // handler runs.
        const Ref<Component> drag = it->second.drag;
        Dispatch(drag, PointerDrag, data);
        it = pointers_.find(id);
        if (it == pointers_.end())
            return;
    }
    // A pointer first seen when it is already ending has had its down event above and gets its up,
    // and perhaps its click, in this same call.
    if (!ended)
        return;
    // The state is copied out and the entry erased before any handler runs, so the events below do
    // not depend on the map.
    const PointerState s = it->second;
    pointers_.erase(it);
    PointerEvent data{id, position, Vector2::Zero(), s.press};
    Dispatch(s.up, PointerUp, data);
    // A click needs the release to find the same taker as the press. Pressing A, sliding to B and
    // letting go sends A its up event but no click to either.
    if (s.click.IsSet()) {
        GameObject* hit = nullptr;
        if (Graphic* g = Raycast(position))
            hit = &g->GetGameObject();
        if (Component* over = FindTaker(hit, PointerClick); over && Ref<Component>(*over) == s.click)
            Dispatch(s.click, PointerClick, data);
    }
}

// Pointers the input no longer knows are dropped before the current ones are routed, so an id that
// comes back later starts afresh with new takers.
void UiSystem::Route() {
    RouteClicks();
    UpdateHover();
    const InputState& input = world_.GetInput();
    // Pointers that went away without an end (the input was reset) end here without events.
    for (auto it = pointers_.begin(); it != pointers_.end();)
        it = input.FindPointer(it->first) ? std::next(it) : pointers_.erase(it);
    for (const Pointer& p : input.Pointers())
        RoutePointer(p.id, p.position, p.phase == PointerPhase::Began, p.phase == PointerPhase::Ended);
}

// Goes straight to the button by its path, without a raycast or pointer events, so a graphic lying
// over the button does not stop the click. A bad path or a throwing handler costs only that one
// click.
void UiSystem::RouteClicks() {
    for (const std::string& path : world_.GetInput().ButtonClicks()) {
        GameObject* object = FindByPath(world_, path);
        Button* button = object ? object->GetComponent<Button>() : nullptr;
        if (!button) {
            Log::Error("A scripted click names {}, which is no button", path);
            continue;
        }
        try {
            button->Press();
        } catch (const std::exception& e) {
            Log::Error("The click on {} threw: {}", path, e.what());
        }
    }
}

// Follows the mouse position only; other pointers do not hover. The nearest Selectable at or above
// the graphic under the mouse is the one hovered, so a label inside a control counts as the
// control.
void UiSystem::UpdateHover() {
    Selectable* now = nullptr;
    if (Graphic* g = Raycast(world_.GetInput().MousePosition()))
        for (Transform* t = &g->GetTransform(); t && !now; t = t->Parent())
            now = t->GetGameObject().GetComponent<Selectable>();
    Component* before = hovered_.Get();
    // Calls are made on a change only, the old one leaving before the new one is entered. If the
    // old one was destroyed, before is null and the cast below gives null, so it gets no call.
    if (before == now)
        return;
    if (auto* s = dynamic_cast<Selectable*>(before))
        s->Hovered(false);
    if (now)
        now->Hovered(true);
    hovered_ = now ? Ref<Component>(*now) : Ref<Component>();
}

// Each path is read once and its texture id kept. A failed read stores the placeholder's id in the
// same way, so the file is not tried, nor the error logged, again.
std::uint32_t UiSystem::SpriteTexture(std::string_view path) {
    if (auto it = sprites_.find(path); it != sprites_.end())
        return it->second;
    const std::filesystem::path file = Content::Root() / path;
    int w = 0, h = 0, channels = 0;
    // The last argument asks for four channels whatever the file holds, so a 64x32 image is always
    // 64 * 32 * 4 = 8192 bytes.
    unsigned char* pixels = stbi_load(file.string().c_str(), &w, &h, &channels, 4);
    TextureImage image;
    if (pixels && w > 0 && h > 0) {
        image.width = w;
        image.height = h;
        image.rgba.assign(pixels, pixels + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    } else {
        Log::Error("The sprite {} cannot be read ({}); a placeholder is drawn", file.string(),
                   stbi_failure_reason() ? stbi_failure_reason() : "no file");
        image = Placeholder();
    }
    // The pixels were copied into the image above, so they can go; after a failed load the pointer
    // is null, which freeing accepts.
    stbi_image_free(pixels);
    const std::uint32_t id = textures_.Add(std::move(image));
    sprites_.emplace(std::string(path), id);
    return id;
}

void UiSystem::BuildDrawData() {
    draw_.Clear();
    for (const Element& e : elements_) {
        Graphic* g = e.graphic.Get();
        if (!g)
            continue;
        if (e.text)
            DrawText(e, *static_cast<Text*>(g));
        else
            DrawImage(e, *static_cast<Image*>(g));
    }
}

void UiSystem::DrawImage(const Element& e, Image& image) {
    std::uint32_t texture = TextureSet::White;
    // Without a sprite the white texture stays, and the quad shows the plain tinted colour.
    if (!image.Sprite().empty()) {
        // The id is kept on the image, so later frames skip the lookup by path.
        if (image.CachedTexture() == Image::NoTexture)
            image.CachedTexture(SpriteTexture(image.Sprite()));
        texture = image.CachedTexture();
    }
    const std::uint32_t rgba = Pack(image.Color() * image.StateTint());
    // A fully transparent image adds no quad, but its element remains in the list and can still be
    // hit by a raycast.
    if ((rgba >> 24) == 0)
        return;
    const auto& c = e.corners;
    // The first row of the pixels is the top of the picture, so the bottom corners take v = 1 and
    // the top corners v = 0.
    draw_.AddQuad(texture, {c[0].x, c[0].y, 0, 1, rgba}, {c[1].x, c[1].y, 0, 0, rgba},
                  {c[2].x, c[2].y, 1, 0, rgba}, {c[3].x, c[3].y, 1, 1, rgba});
}

void UiSystem::DrawText(const Element& e, Text& text) {
    // The font is looked up only while the cached face is -2; the answer is then kept on the text.
    if (text.CachedFace() == -2)
        text.CachedFace(fonts_.Face(text.Font()));
    TextLayoutInput in;
    in.text = &text.Value();
    in.richText = text.RichText();
    in.fontSize = text.FontSize();
    in.scale = e.scale;
    in.size = e.pixelSize;
    in.alignment = text.Alignment();
    in.lineSpacing = text.LineSpacing();
    in.face = text.CachedFace();
    text.Layout().Update(fonts_, in);

    const eng::Color base = text.Color() * text.StateTint();
    const float aw = static_cast<float>(fonts_.AtlasWidth());
    const float ah = static_cast<float>(fonts_.AtlasHeight());
    const auto& c = e.corners;
    // The screen step for one layout pixel along the bottom edge. If that edge runs from (0,0) to
    // (0,200) and the width is 200, the step is (0,1), and the text follows the turned rectangle.
    // An empty side gives a zero step instead of a division by zero.
    const Vector2 right = e.pixelSize.x > 0 ? (c[3] - c[0]) * (1.0f / e.pixelSize.x) : Vector2::Zero();
    const Vector2 up = e.pixelSize.y > 0 ? (c[1] - c[0]) * (1.0f / e.pixelSize.y) : Vector2::Zero();
    const auto at = [&](float x, float y) {
        // Whole pixels on an unrotated overlay keep the glyphs exactly as rasterised.
        if (e.axisAligned)
            return Vector2(std::round(c[0].x) + x, std::round(c[0].y) + y);
        return c[0] + right * x + up * y;
    };
    for (const GlyphQuad& q : text.Layout().Quads()) {
        // A glyph with its own colour keeps its red, green and blue but is faded by the text's
        // alpha: 0.8 under a base of 0.5 gives 0.4. The state tint is already part of the base
        // alpha, so below it is applied to the other three channels only.
        eng::Color colour =
            q.hasColor ? eng::Color(q.color.r, q.color.g, q.color.b, q.color.a * base.a) : base;
        if (q.hasColor)
            colour = eng::Color(colour.r * text.StateTint().r, colour.g * text.StateTint().g,
                                colour.b * text.StateTint().b, colour.a);
        const std::uint32_t rgba = Pack(colour);
        if ((rgba >> 24) == 0)
            continue;
        // How far the top edge moves sideways for slanted glyphs: shear 0.2 on a glyph 30 high
        // gives 6 pixels, while the bottom edge stays.
        const float lean = q.shear * (q.y1 - q.y0);
        // A box is drawn as an outline of four bars on the white texture, each a tenth of the
        // width thick but at least one pixel: 20 wide gives 2, 5 wide gives 1.
        if (q.box) {
            const float w = std::max(1.0f, (q.x1 - q.x0) * 0.1f);
            const auto bar = [&](float x0, float y0, float x1, float y1) {
                const Vector2 a = at(x0, y0), b = at(x0, y1), d = at(x1, y1), f = at(x1, y0);
                draw_.AddQuad(TextureSet::White, {a.x, a.y, 0, 0, rgba}, {b.x, b.y, 0, 0, rgba},
                              {d.x, d.y, 0, 0, rgba}, {f.x, f.y, 0, 0, rgba});
            };
            bar(q.x0, q.y0, q.x0 + w, q.y1);
            bar(q.x1 - w, q.y0, q.x1, q.y1);
            bar(q.x0, q.y0, q.x1, q.y0 + w);
            bar(q.x0, q.y1 - w, q.x1, q.y1);
            continue;
        }
        // Turns the glyph's place in the atlas from pixels into texture coordinates: 64 in an
        // atlas 512 wide is 0.125.
        const float u0 = static_cast<float>(q.ax) / aw, u1 = static_cast<float>(q.ax + q.aw) / aw;
        const float v0 = static_cast<float>(q.ay) / ah, v1 = static_cast<float>(q.ay + q.ah) / ah;
        const Vector2 bl = at(q.x0, q.y0), tl = at(q.x0 + lean, q.y1), tr = at(q.x1 + lean, q.y1),
                      br = at(q.x1, q.y0);
        draw_.AddQuad(fonts_.AtlasTexture(), {bl.x, bl.y, u0, v1, rgba}, {tl.x, tl.y, u0, v0, rgba},
                      {tr.x, tr.y, u1, v0, rgba}, {br.x, br.y, u1, v1, rgba});
    }
}

} // namespace eng
