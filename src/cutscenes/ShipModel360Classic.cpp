#include "cutscenes/ShipModel360Classic.h"
#include <algorithm>
#include <cmath>

namespace {
constexpr double PI = 3.141592653589793;
}

ShipModel360Classic::ShipModel360Classic() : ShipModel360("spaceship360") {}

// Headings are taken from nose up round through nose left, down and right to
// nose up again; the first half turn shows the sheet backwards and mirrored.
// Worked in double precision so that the exact quarter turns land on their
// views (nose down on the first frame) rather than a rounding step short.
ShipModel360::View ShipModel360Classic::viewFor(float h, int n) const
{
    double a = h < PI / 2.0 ? h + 2.0 * PI : h;
    double share = std::clamp((a - PI / 2.0) / (2.0 * PI), 0.0, 1.0);
    auto g = static_cast<int>(share * (2 * n - 2));
    View view = g < n ? View{n - 1 - g, true} : View{g - n + 1, false};
    view.frame = std::clamp(view.frame, 0, n - 1);
    return view;
}
