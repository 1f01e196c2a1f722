#pragma once
// The presenter's 3D pass: every enabled MeshRenderer of the world's active objects as a shaded shape
// (one directional light and an ambient term), seen from the main camera and cleared to its
// background colour. Needs the presenter's OpenGL 3.3 context current for its whole life.
#include "engine/core/Color.h"
#include "engine/core/Vector3.h"

#include <array>
#include <vector>

namespace eng {

class MeshRenderer;
class World;

class ShapeRenderer {
public:
    // Compiles the shaders and uploads the shapes; throws PresenterError when the driver refuses.
    ShapeRenderer();
    ~ShapeRenderer();
    ShapeRenderer(const ShapeRenderer&) = delete;
    ShapeRenderer& operator=(const ShapeRenderer&) = delete;

    // Draws into the bound frame buffer of this size.
    void Draw(const World& world, int width, int height);

    // The light: it shines along LightDirection (down and ahead), ambient lifts the faces it misses.
    static constexpr float LightPitch = 50.0f;
    static constexpr float LightYaw = -30.0f;
    static constexpr float Diffuse = 0.6f;
    static constexpr float Ambient = 0.4f;
    // Without a camera the frame is cleared to this.
    static constexpr Color NoCameraColor = Color(0.08f, 0.08f, 0.1f);

private:
    struct GpuShape {
        unsigned vertexArray = 0;
        unsigned vertices = 0;
        unsigned indices = 0;
        int indexCount = 0;
    };
    void Release();

    std::array<GpuShape, 4> shapes_{};
    std::vector<const MeshRenderer*> drawn_; // this frame's renderers, kept between frames
    unsigned program_ = 0;
    int model_ = -1;
    int viewProjection_ = -1;
    int normalMatrix_ = -1;
    int colour_ = -1;
    int towardsLight_ = -1;
    int diffuse_ = -1;
    int ambient_ = -1;
    bool saidNoCamera_ = false;
};

} // namespace eng
