/*
 * Owns an off-screen colour and depth target in GL: Resize creates it, Bind directs drawing into
 * it, and CopyToWindow or Read takes the finished colour out. All methods that call GL, the
 * destructor included, need the owning context to be current. Framebuffer 0 is bound again after
 * Resize builds a target, so Bind must come before drawing.
 */
#include "engine/render/FrameBuffer.h"

#include "engine/render/GlApi.h"
#include "engine/render/PresenterError.h"

#include <cstring>

namespace eng {

FrameBuffer::~FrameBuffer() {
    Release();
}

void FrameBuffer::Release() {
    if (framebuffer_)
        glDeleteFramebuffers(1, &framebuffer_);
    if (colour_)
        glDeleteRenderbuffers(1, &colour_);
    if (depth_)
        glDeleteRenderbuffers(1, &depth_);
    // Zeroed names make a second Release do nothing and make the next Resize build afresh.
    framebuffer_ = colour_ = depth_ = 0;
    width_ = height_ = 0;
}

void FrameBuffer::Resize(int width, int height) {
    // Sizes below 1 are raised to 1, so a window of 0x0 still gets a 1x1 target.
    if (width < 1)
        width = 1;
    if (height < 1)
        height = 1;
    // Compared after the clamp, so repeated calls at the same size keep the existing buffers and
    // their contents.
    if (framebuffer_ && width == width_ && height == height_)
        return;
    Release();
    glGenRenderbuffers(1, &colour_);
    glBindRenderbuffer(GL_RENDERBUFFER, colour_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        // Frees the partial target before throwing; the object is then empty, with width and
        // height still 0.
        Release();
        throw PresenterError("the GL driver cannot make a frame buffer of " + std::to_string(width) + "x" +
                             std::to_string(height));
    }
    width_ = width;
    height_ = height;
}

void FrameBuffer::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, width_, height_);
}

void FrameBuffer::CopyToWindow() const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Both rectangles have the same size, so pixels are copied one to one without scaling. Depth
    // stays behind.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

Screenshot FrameBuffer::Read() const {
    if (!framebuffer_)
        return Screenshot();
    // Widened before multiplying, so the byte count w * h * 4 is not computed in int.
    const auto w = static_cast<std::size_t>(width_), h = static_cast<std::size_t>(height_);
    std::vector<std::uint8_t> rows(w * h * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    // Rows are packed without padding, matching the w * 4 stride used below.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // GL counts rows from the bottom. The window shows the frame opaque, whatever a pass left in alpha.
    std::vector<std::uint8_t> top(rows.size());
    // With h = 3, output row 0 takes GL row 2, row 1 takes row 1 and row 2 takes row 0.
    for (std::size_t y = 0; y < h; ++y)
        std::memcpy(&top[y * w * 4], &rows[(h - 1 - y) * w * 4], w * 4);
    // Alpha is the fourth byte of each pixel: indices 3, 7, 11 and so on.
    for (std::size_t i = 3; i < top.size(); i += 4)
        top[i] = 255;
    return Screenshot(width_, height_, std::move(top));
}

} // namespace eng
