#include "engine/render/GpuTimer.h"

#include "engine/render/GlApi.h"

namespace eng {

GpuTimer::GpuTimer() {
    GLint bits = 0;
    glGetQueryiv(GL_TIME_ELAPSED, GL_QUERY_COUNTER_BITS, &bits);
    supported_ = bits > 0;
    if (supported_)
        glGenQueries(static_cast<GLsizei>(Depth), queries_.data());
}

GpuTimer::~GpuTimer() {
    if (supported_)
        glDeleteQueries(static_cast<GLsizei>(Depth), queries_.data());
}

void GpuTimer::Begin() {
    if (!supported_)
        return;
    // The slot about to be reused holds the oldest query: take its result when it has come, else drop it.
    if (pending_[next_]) {
        GLint ready = 0;
        glGetQueryObjectiv(queries_[next_], GL_QUERY_RESULT_AVAILABLE, &ready);
        if (ready) {
            GLuint64 nanoseconds = 0;
            glGetQueryObjectui64v(queries_[next_], GL_QUERY_RESULT, &nanoseconds);
            latest_ = static_cast<double>(nanoseconds) / 1.0e6;
        }
        pending_[next_] = false;
    }
    glBeginQuery(GL_TIME_ELAPSED, queries_[next_]);
    open_ = true;
}

void GpuTimer::End() {
    if (!open_)
        return;
    glEndQuery(GL_TIME_ELAPSED);
    open_ = false;
    pending_[next_] = true;
    next_ = (next_ + 1) % Depth;
}

} // namespace eng
