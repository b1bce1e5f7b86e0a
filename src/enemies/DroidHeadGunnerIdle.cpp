#include "enemies/DroidHeadGunnerIdle.h"
#include "engine/RegisteredClass.h"
#include "game/GameClassIds.h"

const RuntimeClassRecord DroidHeadGunnerIdle::classRecord =
    registeredClassById<DroidHeadGunnerIdle, DroidHeadGunner, gameclassid::DROIDHEADGUNNERIDLE>("DroidHeadGunnerIdle");
const RuntimeClassRecord* DroidHeadGunnerIdle::getClass() const { return &classRecord; }

// A fire interval of 0 switches the enemy's fire timer off.
DroidHeadGunnerIdle::DroidHeadGunnerIdle() { fireIntervalMin = 0.0; }
