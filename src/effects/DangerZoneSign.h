#pragma once
#include "effects/ZoneSign.h"

// "DANGER ZONE!" in orange-red round an area the player should leave.
class DangerZoneSign : public ZoneSign {
public:
    static constexpr UColor COLOUR = 0xFFFF4000;

    DangerZoneSign(float x, float y, float z, float radius);
};
