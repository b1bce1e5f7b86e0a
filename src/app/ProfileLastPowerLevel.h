#pragma once
#include "app/ProfileData.h"
#include <cstdint>

// The highest weapon power level of the profile's latest one-player game is
// kept in the profile's word at offset 20, which profiles written before it
// hold as 0, meaning none is known yet.
inline uint32_t& profileLastPowerLevel(ProfileData& profile) { return profile.reserved20; }
