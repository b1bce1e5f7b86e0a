#pragma once
#include "effects/ZoneSign.h"

// "SAFE ZONE" in green round an area that shelters the player.
class SafeZoneSign : public ZoneSign {
public:
    static constexpr UColor COLOUR = 0xFF00FF00;

    SafeZoneSign(float x, float y, float z, float radius);
};
