/*
 * Draws the tier emblems and the interface sprites from geometric shapes and saves them as PNG
 * files. Small functions build an Inside, a test of whether a point belongs to a shape, and a
 * Picture is painted by filling such shapes with a flat colour or a gradient. Fills are layered
 * from back to front, so their order decides what stays visible; y grows downward. BuildAll pairs
 * each picture with its path and WriteAll saves them.
 */
#include "tools/tiergen/Art.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <fmt/format.h>
#include <system_error>

namespace tiergen {
namespace {

using eng::Color;

// Alpha is kept, so a darkened outline stays as opaque as its source colour.
Color Scaled(Color c, float k) {
    return Color(c.r * k, c.g * k, c.b * k, c.a);
}

// The two ends of a tier's gradients. Rims and shadows are not listed but scaled down from dark.
// The table is indexed by tier, so its order is the ranking.
struct Metal {
    Color light, dark;
};

// From a plain stone emblem for a new climber up to the sky crystal of the summit.
constexpr std::array<Metal, TierCount> Metals{{
    {{0.78f, 0.80f, 0.84f}, {0.42f, 0.45f, 0.52f}}, // stone
    {{0.96f, 0.68f, 0.42f}, {0.58f, 0.32f, 0.15f}}, // bronze
    {{0.97f, 0.98f, 1.00f}, {0.58f, 0.62f, 0.70f}}, // silver
    {{1.00f, 0.88f, 0.36f}, {0.82f, 0.52f, 0.08f}}, // gold
    {{0.50f, 0.94f, 0.66f}, {0.06f, 0.52f, 0.33f}}, // emerald
    {{0.55f, 0.78f, 1.00f}, {0.10f, 0.30f, 0.78f}}, // sapphire
    {{1.00f, 0.52f, 0.58f}, {0.68f, 0.06f, 0.20f}}, // ruby
    {{0.88f, 0.98f, 1.00f}, {0.56f, 0.46f, 0.96f}}, // sky crystal
}};

// Laid out in hundredths of w, but not centred: it reaches 46 units left of cx and 50 right, 38
// above cy and 24 below.
Inside CloudShape(float cx, float cy, float w) {
    const float u = w / 100.0f;
    return Union({Circle(cx - 26 * u, cy + 4 * u, 20 * u), Circle(cx, cy - 10 * u, 28 * u),
                  Circle(cx + 28 * u, cy + 2 * u, 22 * u),
                  RoundRect(cx - 46 * u, cy, cx + 50 * u, cy + 24 * u, 12 * u)});
}

// top is the y of the tip and size the full height; the head is 84% of that wide and the shaft
// 32%.
Inside UpArrow(float cx, float top, float size) {
    const float s = size / 100.0f;
    return Polygon({{cx, top},
                    {cx + 42 * s, top + 44 * s},
                    {cx + 16 * s, top + 44 * s},
                    {cx + 16 * s, top + 100 * s},
                    {cx - 16 * s, top + 100 * s},
                    {cx - 16 * s, top + 44 * s},
                    {cx - 42 * s, top + 44 * s}});
}

// Three layers, back to front: an outline 3 pixels larger, the body with its light centred up and
// to the left, and a tilted highlight on that same side.
void DrawEgg(Picture& p, float cx, float cy, float rx, float ry, Color light, Color dark) {
    p.Fill(Egg(cx, cy, rx + 3, ry + 3), Scaled(dark, 0.7f));
    p.Fill(Egg(cx, cy, rx, ry), Radial(cx - rx * 0.35f, cy - ry * 0.4f, rx * 2.0f, light, dark));
    p.Fill(Ellipse(cx - rx * 0.38f, cy - ry * 0.38f, rx * 0.22f, ry * 0.16f, -30), Color(1, 1, 1, 0.75f));
}

// sx mirrors both the offset and the tilt, so the two wings match. Going down, the feathers move
// outward and shorten: on the right their centres are (212, 104), (220, 126) and (228, 148).
void DrawWings(Picture& p, const Metal& m) {
    for (int side : {-1, 1}) {
        const float sx = static_cast<float>(side);
        for (float f = 0; f < 3; ++f) {
            const float cx = 128 + sx * (84 + 8 * f);
            const float cy = 104 + 22 * f;
            const float angle = sx * (-30.0f + 18.0f * f);
            p.Fill(Ellipse(cx, cy, 36 - 6 * f, 13, angle), Scaled(m.dark, 0.75f));
            p.Fill(Ellipse(cx, cy, 33 - 6 * f, 10, angle),
                   Vertical(cy - 12, Color(1, 1, 1), cy + 12, m.light));
        }
    }
}

// The same outline is drawn twice, dark and then slightly smaller in gold, which leaves a dark
// edge. The middle point is the tallest, so its jewel sits at y 6 instead of 12.
void DrawCrown(Picture& p) {
    const Inside crown = Polygon({{84, 44}, {96, 8}, {112, 34}, {128, 2}, {144, 34}, {160, 8}, {172, 44}});
    p.Fill(Union({crown, RoundRect(82, 38, 174, 52, 4)}), Color(0.55f, 0.30f, 0.02f));
    p.Fill(Union({Polygon({{88, 42}, {97, 14}, {112, 38}, {128, 8}, {144, 38}, {159, 14}, {168, 42}}),
                  RoundRect(86, 38, 170, 49, 3)}),
           Vertical(4, Color(1.0f, 0.95f, 0.55f), 50, Color(0.95f, 0.65f, 0.10f)));
    for (float x : {96.0f, 128.0f, 160.0f})
        p.Fill(Circle(x, x == 128.0f ? 6.0f : 12.0f, 5), Color(1.0f, 0.35f, 0.45f));
}

} // namespace

Picture TierEmblem(int tier) {
    // Keeps the table lookup in range: -1 draws the first tier and 99 the last.
    tier = std::clamp(tier, 0, TierCount - 1);
    const Metal& m = Metals[static_cast<std::size_t>(tier)];
    Picture p(256, 256);
    const float cx = 128, cy = 134;
    // The wings go first so that the badge covers their inner ends.
    if (tier >= 4)
        DrawWings(p, m);
    // The badge: a dark rim, the metal face, a lighter bevel at the top.
    p.Fill(Polygon(RegularPolygon(cx, cy, 106, 6)), Scaled(m.dark, 0.55f));
    p.Fill(Polygon(RegularPolygon(cx, cy, 98, 6)), Vertical(cy - 98, m.light, cy + 98, m.dark));
    // This gradient runs opposite to the one before it, so the band left between radius 84 and 98
    // stands out as a raised edge.
    p.Fill(Polygon(RegularPolygon(cx, cy, 84, 6)), Vertical(cy - 84, m.dark, cy + 84, m.light));
    // The sky window with the tier's sign.
    p.Fill(Circle(cx, cy - 8, 62), Scaled(m.dark, 0.6f));
    // The gradient spans exactly this circle: its centre is y 126, so it runs from 69 (cy - 65) to
    // 183 (cy + 49).
    p.Fill(Circle(cx, cy - 8, 57),
           Vertical(cy - 65, Color(0.42f, 0.70f, 1.0f), cy + 49, Color(0.72f, 0.88f, 1.0f)));
    if (tier == 0) {
        p.Fill(CloudShape(cx, cy + 22, 84), Color(1, 1, 1));
        DrawEgg(p, cx, cy - 10, 24, 31, Color(1.0f, 0.98f, 0.92f), Color(0.88f, 0.78f, 0.60f));
    } else {
        p.Fill(CloudShape(cx, cy + 20, 92), Color(1, 1, 1));
        // The dark arrow is 6 larger and starts 4 higher, so it shows as an outline 4 above the
        // light one and 2 below it.
        p.Fill(UpArrow(cx, cy - 56, 62), Scaled(m.dark, 0.7f));
        p.Fill(UpArrow(cx, cy - 52, 56), Vertical(cy - 52, Color(1, 1, 1), cy + 4, m.light));
    }
    // The ribbon with one star per tier reached.
    p.Fill(RoundRect(34, 190, 222, 232, 12), Scaled(m.dark, 0.5f));
    p.Fill(RoundRect(38, 194, 218, 228, 9),
           Vertical(194, Color(0.22f, 0.26f, 0.40f), 228, Color(0.10f, 0.12f, 0.22f)));
    const int stars = tier + 1;
    const float spacing = 21.0f;
    // Centres the row on cx: 3 stars stand at 107, 128 and 149. With 8 the row spans 44.5 to
    // 211.5, inside the ribbon's 38 to 218; a ninth would stick out, so more tiers need a smaller
    // spacing.
    const float first = cx - spacing * static_cast<float>(stars - 1) / 2.0f;
    for (int s = 0; s < stars; ++s)
        p.Fill(Star(first + spacing * static_cast<float>(s), 211, 10, 4.4f), Color(1.0f, 0.86f, 0.30f));
    // Drawn last because the crown's band overlaps the top of the badge.
    if (tier == TierCount - 1)
        DrawCrown(p);
    return p;
}

namespace {

// Under a tint that multiplies, White takes on the tint unchanged and Shade gives a darker version
// of it.
const Color White(1, 1, 1);
const Color Shade(0.80f, 0.80f, 0.84f);

// A tintable box that reads as pressable: a lighter face over a darker lip.
Picture RaisedBox(int width, int height, float r, float lip) {
    Picture p(width, height);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    p.Fill(RoundRect(0, 0, w, h, r), Shade);
    // The face stops lip pixels short of the bottom, where the shade shows through: 144 high with
    // a lip of 12 leaves a face of 132.
    p.Fill(RoundRect(0, 0, w, h - lip, r), Vertical(0, White, h - lip, Color(0.93f, 0.93f, 0.95f)));
    return p;
}

Picture FlatBox(int width, int height, float r, float border) {
    Picture p(width, height);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    p.Fill(RoundRect(0, 0, w, h, r), Color(0.82f, 0.84f, 0.90f));
    // Taking the border off the radius as well keeps the inner and outer corners concentric, so
    // the edge is equally wide all round; r must be larger than border.
    p.Fill(RoundRect(border, border, w - border, h - border, r - border), White);
    return p;
}

Picture RaisedCircle(int pixels) {
    Picture p(pixels, pixels);
    const float size = static_cast<float>(pixels);
    const float c = size / 2.0f;
    p.Fill(Circle(c, c, c), Shade);
    // The face is smaller and shifted up by the same amount, so both circles touch at the top and
    // the shade shows as a crescent below, about 15 pixels deep at size 256.
    p.Fill(Circle(c, c - size * 0.03f, c - size * 0.03f),
           Vertical(0, White, size, Color(0.92f, 0.92f, 0.95f)));
    return p;
}

// The shapes passed in are laid out on a 128 by 128 square with its centre at (64, 64).
Picture Icon(const Inside& shape) {
    Picture p(128, 128);
    p.Fill(shape, White);
    return p;
}

// A one-sided RegularPolygon serves to turn an angle and a radius into a point. Each tooth narrows
// from 13 degrees either side at radius 36 to 9 at radius 57, and its base lies inside the hub of
// radius 40, so no gap shows. The hole is cut after the union.
Inside Gear() {
    std::vector<Inside> parts{Circle(64, 64, 40)};
    for (int i = 0; i < 8; ++i) {
        const float a = 45.0f * static_cast<float>(i);
        const Point inner0 = RegularPolygon(64, 64, 36, 1, a - 13.0f)[0];
        const Point inner1 = RegularPolygon(64, 64, 36, 1, a + 13.0f)[0];
        const Point outer0 = RegularPolygon(64, 64, 57, 1, a - 9.0f)[0];
        const Point outer1 = RegularPolygon(64, 64, 57, 1, a + 9.0f)[0];
        parts.push_back(Polygon({inner0, outer0, outer1, inner1}));
    }
    return Minus(Union(std::move(parts)), Circle(64, 64, 17));
}

Inside Clock() {
    return Union({Ring(64, 64, 52, 42), Capsule({64, 64}, {64, 32}, 6), Capsule({64, 64}, {86, 74}, 6)});
}

// s mirrors the shape about x = 64: the tip is at 84 when pointing right and at 44 when pointing
// left.
Inside Chevron(bool right) {
    const float s = right ? 1.0f : -1.0f;
    return Union({Capsule({64 - 16 * s, 26}, {64 + 20 * s, 64}, 12),
                  Capsule({64 + 20 * s, 64}, {64 - 16 * s, 102}, 12)});
}

// The handles are whole rings centred on the cup's sides; the cup swallows their inner halves.
Inside Trophy() {
    return Union({Polygon({{30, 18}, {98, 18}, {92, 58}, {64, 80}, {36, 58}}), Ellipse(64, 52, 30, 30),
                  Ring(30, 40, 20, 11), Ring(98, 40, 20, 11), RoundRect(56, 74, 72, 98, 2),
                  RoundRect(38, 96, 90, 112, 5)});
}

// The beam and the heads both climb 12 units from left to right, so the two stems are equally
// long.
Inside Note() {
    return Union({Ellipse(40, 96, 17, 13, -20), Ellipse(92, 84, 17, 13, -20), RoundRect(50, 26, 60, 96, 3),
                  RoundRect(102, 14, 112, 84, 3), Polygon({{50, 26}, {112, 14}, {112, 34}, {50, 46}})});
}

Inside Speaker() {
    const Inside right = [](float x, float) { return x > 72; };
    // Each sound wave is a ring cut down to its part right of x = 72. The returned test copies
    // ring and right, because both are locals that are gone by the time the shape is filled.
    const auto arc = [&](float outer, float inner) {
        const Inside ring = Ring(60, 64, outer, inner);
        return Inside([=](float x, float y) { return ring(x, y) && right(x, y); });
    };
    return Union(
        {Polygon({{14, 46}, {36, 46}, {64, 20}, {64, 108}, {36, 82}, {14, 82}}), arc(34, 24), arc(54, 44)});
}

Inside Tree() {
    return Union({Polygon({{64, 8}, {98, 52}, {30, 52}}), Polygon({{64, 30}, {108, 84}, {20, 84}}),
                  RoundRect(54, 80, 74, 116, 3)});
}

Inside DoubleUp() {
    return Union({Capsule({30, 62}, {64, 28}, 11), Capsule({64, 28}, {98, 62}, 11),
                  Capsule({30, 100}, {64, 66}, 11), Capsule({64, 66}, {98, 100}, 11)});
}

// The door is cut from the walls before the roof is joined, and it reaches their bottom edge, so
// it stands open below.
Inside House() {
    return Union({Polygon({{64, 14}, {116, 62}, {12, 62}}),
                  Minus(RoundRect(28, 56, 100, 112, 4), RoundRect(54, 78, 74, 112, 3))});
}

Inside Play() {
    return Polygon({{38, 22}, {104, 64}, {38, 106}});
}

Inside VideoAd() {
    return Union({RoundRect(10, 34, 86, 94, 10), Polygon({{82, 64}, {118, 38}, {118, 90}})});
}

// The arrow ends at 8 + 84 = 92, which leaves 14 units of space above the bar.
Inside HeightMark() {
    return Union({UpArrow(64, 8, 84), RoundRect(18, 106, 110, 118, 6)});
}

Inside Cross() {
    return Union({Capsule({32, 32}, {96, 96}, 11), Capsule({96, 32}, {32, 96}, 11)});
}

// Subtracting a smaller ellipse leaves the eye's outline, and a pupil of radius 18 keeps 7 units
// clear of it above and below.
Inside CameraEye() {
    return Union({Minus(Ellipse(64, 64, 56, 32), Ellipse(64, 64, 48, 25)), Circle(64, 64, 18)});
}

// Does not go through Icon, since the egg carries its own colours instead of plain white.
Picture EggIcon() {
    Picture p(128, 128);
    DrawEgg(p, 64, 68, 38, 50, Color(1.0f, 0.99f, 0.95f), Color(0.90f, 0.80f, 0.62f));
    return p;
}

Picture CloudPicture() {
    Picture p(512, 256);
    p.Fill(CloudShape(256, 160, 370), Color(0.80f, 0.86f, 0.96f));
    // The white cloud is smaller and sits 10 higher, so the bluish one shows beneath as its shaded
    // underside.
    p.Fill(CloudShape(256, 150, 360), Vertical(20, White, 236, Color(0.93f, 0.96f, 1.0f)));
    return p;
}

Picture SpeechBubble() {
    Picture p(440, 230);
    const Inside outer =
        Union({RoundRect(0, 0, 440, 184, 44), Polygon({{190, 176}, {250, 176}, {220, 230}})});
    // The box is inset by 6 and its radius drops from 44 to 38 to match. Both tails begin 8 above
    // the bottom of their box, so they join it without a seam.
    const Inside inner =
        Union({RoundRect(6, 6, 434, 178, 38), Polygon({{198, 170}, {242, 170}, {220, 218}})});
    p.Fill(outer, Color(0.30f, 0.34f, 0.46f));
    p.Fill(inner, White);
    return p;
}

Picture Glow() {
    // A soft light behind an emblem: white at the middle, clear at the rim, with faint rays.
    Picture p(256, 256);
    // Only alpha falls, from 0.9 to 0 at the rim, so the glow neither darkens on its way out nor
    // shows the square edge of the picture.
    p.Fill(Circle(128, 128, 128), Radial(128, 128, 128, Color(1, 1, 1, 0.9f), Color(1, 1, 1, 0)));
    // Twelve rays, 30 degrees apart, taper from 18 degrees wide at radius 40 to a point at 124,
    // where their gradient is fully clear.
    for (int i = 0; i < 12; ++i) {
        const float a = 30.0f * static_cast<float>(i);
        const Point tip = RegularPolygon(128, 128, 124, 1, a)[0];
        const Point left = RegularPolygon(128, 128, 40, 1, a - 9.0f)[0];
        const Point right = RegularPolygon(128, 128, 40, 1, a + 9.0f)[0];
        p.Fill(Polygon({left, tip, right}), Radial(128, 128, 124, Color(1, 1, 1, 0.5f), Color(1, 1, 1, 0)));
    }
    return p;
}

Picture Knob() {
    Picture p(96, 96);
    p.Fill(Circle(48, 48, 46), Color(0.70f, 0.72f, 0.78f));
    // Raised by 2, the face leaves 2 pixels of rim above it and 6 below.
    p.Fill(Circle(48, 46, 42), Vertical(4, White, 90, Color(0.90f, 0.91f, 0.95f)));
    return p;
}

} // namespace

// Paths are relative to the content root and must be unique, as WriteAll saves each picture under
// its own. For the pill and the switch track the radius is half the height, which makes their ends
// full half circles.
std::vector<Sprite> BuildAll() {
    std::vector<Sprite> all;
    for (int t = 0; t < TierCount; ++t)
        all.push_back({fmt::format("Sprites/Tiers/Tier{}.png", t), TierEmblem(t)});
    all.push_back({"Sprites/UI/Button.png", RaisedBox(480, 144, 56, 12)});
    all.push_back({"Sprites/UI/Panel.png", FlatBox(800, 520, 48, 5)});
    all.push_back({"Sprites/UI/Pill.png", FlatBox(400, 100, 50, 4)});
    all.push_back({"Sprites/UI/Round.png", RaisedCircle(256)});
    all.push_back({"Sprites/UI/SwitchTrack.png", FlatBox(200, 80, 40, 4)});
    all.push_back({"Sprites/UI/Knob.png", Knob()});
    all.push_back({"Sprites/UI/Glow.png", Glow()});
    all.push_back({"Sprites/UI/SpeechBubble.png", SpeechBubble()});
    all.push_back({"Sprites/UI/Cloud.png", CloudPicture()});
    all.push_back({"Sprites/UI/Egg.png", EggIcon()});
    all.push_back({"Sprites/UI/Icon_Gear.png", Icon(Gear())});
    all.push_back({"Sprites/UI/Icon_Clock.png", Icon(Clock())});
    all.push_back({"Sprites/UI/Icon_Height.png", Icon(HeightMark())});
    all.push_back({"Sprites/UI/Icon_Left.png", Icon(Chevron(false))});
    all.push_back({"Sprites/UI/Icon_Right.png", Icon(Chevron(true))});
    all.push_back({"Sprites/UI/Icon_Trophy.png", Icon(Trophy())});
    all.push_back({"Sprites/UI/Icon_Music.png", Icon(Note())});
    all.push_back({"Sprites/UI/Icon_Sound.png", Icon(Speaker())});
    all.push_back({"Sprites/UI/Icon_Tree.png", Icon(Tree())});
    all.push_back({"Sprites/UI/Icon_Jump.png", Icon(DoubleUp())});
    all.push_back({"Sprites/UI/Icon_Home.png", Icon(House())});
    all.push_back({"Sprites/UI/Icon_Play.png", Icon(Play())});
    all.push_back({"Sprites/UI/Icon_Video.png", Icon(VideoAd())});
    all.push_back({"Sprites/UI/Icon_Camera.png", Icon(CameraEye())});
    all.push_back({"Sprites/UI/Icon_Close.png", Icon(Cross())});
    return all;
}

bool WriteAll(const std::filesystem::path& contentRoot) {
    for (const Sprite& s : BuildAll()) {
        const std::filesystem::path file = contentRoot / s.path;
        std::error_code failed;
        std::filesystem::create_directories(file.parent_path(), failed);
        // The error code is tested rather than the return value of create_directories, which is
        // also false when the folder already exists. The first failure ends the run, and sprites
        // saved before it stay on disk.
        if (failed || !s.picture.ToScreenshot().SavePng(file)) {
            std::fprintf(stderr, "tiergen: cannot write %s\n", file.string().c_str());
            return false;
        }
    }
    return true;
}

} // namespace tiergen
