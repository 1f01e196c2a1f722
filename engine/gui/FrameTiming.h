#pragma once
// The timings of one presented frame, in milliseconds. The engine draws on its main thread, so the
// render thread's time is the time spent submitting the frame's drawing there.
namespace eng {

struct FrameTiming {
    double frameMs = 0.0;        // the whole frame, start to start
    double mainThreadMs = 0.0;   // the frame without the wait for presentation
    double presentWaitMs = 0.0;  // waiting for the swap to the screen
    double renderThreadMs = 0.0; // submitting the frame's drawing
    double gpuMs = 0.0;          // the graphics processor's time; 0 without a measurement
};

} // namespace eng
