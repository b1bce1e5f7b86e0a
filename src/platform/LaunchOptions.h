#pragma once
#include <string>
#include <vector>

// How this run was started: the command line, and the switches for headless runs
// (tests and CI), which pick the null back ends and may fix the frame time and
// the number of frames so that a whole run is deterministic and ends by itself.
//
//   --headless             or KRT_HEADLESS=1
//   --fixed-frame-time=S   or KRT_FIXED_FRAME_TIME=S   (seconds per frame, virtual clock)
//   --frames=N             or KRT_FRAME_LIMIT=N        (quit after N frames)
//   --headless-gl          or KRT_HEADLESS_GL=1        (headless, but on the OpenGL device)
class LaunchOptions {
public:
    bool bHeadless = false;
    double fixedFrameTime = 0.0;
    int frameLimit = 0;
    bool bHeadlessGL = false;
    std::string commandLine;

    static LaunchOptions parse(int argc, const char* const* argv);
    static LaunchOptions& current();
    bool hasSwitch(const std::string& text) const;
};
