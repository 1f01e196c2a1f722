#pragma once
// The presenter's particle pass, after the shapes: every playing ParticleSystem's particles as squares
// facing the main camera, blended over the scene and hidden behind nearer shapes. Needs the presenter's
// OpenGL 3.3 context current for its whole life.
#include <vector>

namespace eng {

class ParticleSystem;
class World;

class ParticleRenderer {
public:
    // Throws PresenterError when the driver refuses the shader.
    ParticleRenderer();
    ~ParticleRenderer();
    ParticleRenderer(const ParticleRenderer&) = delete;
    ParticleRenderer& operator=(const ParticleRenderer&) = delete;

    void Draw(const World& world, int width, int height);

private:
    unsigned program_ = 0;
    unsigned vertexArray_ = 0;
    unsigned vertices_ = 0;
    int viewProjection_ = -1;
    std::vector<float> batch_;                   // position and colour per corner, kept between frames
    std::vector<const ParticleSystem*> systems_; // this frame's, kept between frames
};

} // namespace eng
