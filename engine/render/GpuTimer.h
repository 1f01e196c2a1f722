#pragma once
// The graphics processor's time of the frames, from GL timer queries: each frame's query is read a few
// frames later, when its result is there, so that reading never waits for the GPU. 0 until a result
// came, and where the driver reports no timer bits. Needs the presenter's GL context current.
#include <array>

namespace eng {

class GpuTimer {
public:
    GpuTimer();
    ~GpuTimer();
    GpuTimer(const GpuTimer&) = delete;
    GpuTimer& operator=(const GpuTimer&) = delete;

    void Begin();
    void End();
    // Milliseconds of the latest frame whose result has come.
    double LatestMilliseconds() const { return latest_; }

private:
    static constexpr std::size_t Depth = 4;
    std::array<unsigned, Depth> queries_{};
    std::array<bool, Depth> pending_{};
    std::size_t next_ = 0;
    bool supported_ = false;
    bool open_ = false;
    double latest_ = 0.0;
};

} // namespace eng
