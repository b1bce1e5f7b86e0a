/*
 * Holds the x and y axis settings and the captured-mouse counts that every input back end shares.
 * report turns a normalised axis position into the configured range.
 */
#include "platform/InputBackend.h"
#include <algorithm>
#include <cmath>

bool InputBackend::setAxisRange(Axis axis, int minimum, int maximum)
{
    if (minimum >= maximum)
        return false;
    axisSettings[axis].minimum = minimum;
    axisSettings[axis].maximum = maximum;
    return true;
}

bool InputBackend::setAxisDeadZone(Axis axis, int deadZone)
{
    if (deadZone < 0 || deadZone > 10000)
        return false;
    axisSettings[axis].deadZone = deadZone;
    return true;
}

int32_t InputBackend::AxisSetting::report(double position) const
{
    // NaN or infinite positions read as centred. Example: dead zone 2000, range -1000 ... 1000,
    // position 0.6 gives edge 0.2, stretched (0.6 - 0.2) / 0.8 = 0.5, and a result of 500. A dead
    // zone of 10000 yields the centre for every position, so 1 - edge is never divided by at zero.
    double p = std::isfinite(position) ? std::clamp(position, -1.0, 1.0) : 0.0;
    double edge = deadZone / 10000.0;
    double magnitude = std::fabs(p);
    double stretched = magnitude <= edge ? 0.0 : (magnitude - edge) / (1.0 - edge);
    double centre = (static_cast<double>(minimum) + maximum) / 2.0;
    double half = (static_cast<double>(maximum) - minimum) / 2.0;
    return static_cast<int32_t>(std::lround(centre + (p < 0.0 ? -stretched : stretched) * half));
}

bool InputBackend::takeMouse(MouseRecord& record)
{
    if (!bMouseCaptured)
        return false;
    record = mouse;
    // The counts clear after each hand-over, so the next read reports only new motion; the buttons
    // are left alone because they describe what is held now.
    mouse.x = mouse.y = mouse.wheel = 0;
    return true;
}

void InputBackend::captureMouse()
{
    bMouseCaptured = true;
    mouse.x = mouse.y = mouse.wheel = 0;
}
