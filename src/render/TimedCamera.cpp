#include "render/TimedCamera.h"
#include <algorithm>

TimedCamera::TimedCamera() = default;

// A move of no duration arrives at once.
void TimedCamera::tick(double time, double dt)
{
    if (progress >= 1.0f)
        return;
    elapsed += dt;
    double share = duration > 0.0 ? elapsed / duration : 1.0;
    progress = static_cast<float>(std::clamp(share, 0.0, 1.0));
}
