#pragma once
// The presenter's own frame: colour and depth of the window's drawable size. Every pass draws into it;
// it is read back for screenshots (the same picture on every driver, offscreen included) and then
// copied to the window. Needs the presenter's GL context current.
#include "engine/render/Screenshot.h"

namespace eng {

class FrameBuffer {
public:
    FrameBuffer() = default;
    ~FrameBuffer();
    FrameBuffer(const FrameBuffer&) = delete;
    FrameBuffer& operator=(const FrameBuffer&) = delete;

    // Makes the buffers for this size when it changed; throws PresenterError when the driver refuses.
    void Resize(int width, int height);
    void Bind() const;
    // Copies the frame to the window's own framebuffer.
    void CopyToWindow() const;
    Screenshot Read() const;

    int Width() const { return width_; }
    int Height() const { return height_; }

private:
    void Release();

    unsigned framebuffer_ = 0;
    unsigned colour_ = 0;
    unsigned depth_ = 0;
    int width_ = 0;
    int height_ = 0;
};

} // namespace eng
