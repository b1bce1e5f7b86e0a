#pragma once
#include <cstdint>

// The ids of the egg cannon, the mother hen and the two boss waves that bring
// them, with the thick laser the cannon fires: registered as "_" and the id in
// eight lower-case hexadecimal digits, as GameClassIds.h explains. Ids without
// a given name are the engine's name hash of "Class" or "Class::method".
namespace gameclassid {

// The egg cannon.
inline constexpr uint32_t BOSSEGGCANNON = 0x79833b27;
inline constexpr uint32_t BOSSEGGCANNON_CONSTRUCT = 0x179cafcf;
inline constexpr uint32_t BOSSEGGCANNON_ONHIT = 0x3db3dcf9;
inline constexpr uint32_t BOSSEGGCANNON_DESTROY = 0x88c8c9ed;
inline constexpr uint32_t BOSSEGGCANNONA = 0xa9eaa048;
inline constexpr uint32_t BOSSEGGCANNONA_CONSTRUCT = 0x4d822eb0;
inline constexpr uint32_t BOSSEGGCANNONB = 0xa9eaa049;
inline constexpr uint32_t BOSSEGGCANNONB_CONSTRUCT = 0xd2dee3f1;
inline constexpr uint32_t BOSSEGGCANNONB_ONSTATECHANGE = 0xc1c24f30;
inline constexpr uint32_t BOSSEGGCANNONB_FIRE = 0xdac99fe4;
inline constexpr uint32_t EGGCANNONSPRITE = 0x93686fa1;

// The mother hen and the egg white.
inline constexpr uint32_t BOSSMOTHERZUV4 = 0x972d4c35;
inline constexpr uint32_t BOSSMOTHERZUV4A = 0x7cd6d316;
inline constexpr uint32_t BOSSMOTHERZUV4A_CONSTRUCT = 0x00c6c77e;
inline constexpr uint32_t MOTHERZUV4EGGWHITE = 0x7cd6d317;
inline constexpr uint32_t MOTHERZUV4EGGWHITE_CONSTRUCT = 0x86237cbf;
inline constexpr uint32_t MOTHERZUV4CHIP = 0xc8d8e479;
inline constexpr uint32_t MOTHERZUV4CHIP_CONSTRUCT = 0x9345b621;
inline constexpr uint32_t MOTHERZUV4CHIP_ONHIT = 0xd83bbc4b;
inline constexpr uint32_t MOTHERZUV4CHIP_DESTROY = 0x9b7813bf;
inline constexpr uint32_t MOTHERZUV4CHIPLOOSE = 0x01310b1a;
inline constexpr uint32_t MOTHERZUV4CORE = 0xc8e512f4;
inline constexpr uint32_t MOTHERZUV4CORE_CONSTRUCT = 0xce6e7a5c;
inline constexpr uint32_t MOTHERZUV4CORE_ONHIT = 0x46522606;
inline constexpr uint32_t MOTHERZUV4CORE_DESTROY = 0x3b9c8d3a;
inline constexpr uint32_t MOTHERZUV4CORE_FIRE = 0x7cd3d62f;

// The boss waves of campaign waves 30 and 120.
inline constexpr uint32_t WAVEBOSSMOTHERZUV = 0xea361a9e;
inline constexpr uint32_t WAVEBOSSMOTHERZUV_SHOWTITLE = 0xf65ff25f;
inline constexpr uint32_t WAVEBOSSMOTHERZUV_CREATEWAVE = 0x80caabc3;
inline constexpr uint32_t WAVEBOSSMOTHERZUV_ONSTATECHANGE = 0xa4fabb20;
inline constexpr uint32_t WAVEBOSSEGGCANNON = 0xa4f5b73a;
inline constexpr uint32_t WAVEBOSSEGGCANNON_SHOWTITLE = 0xf947da7b;
inline constexpr uint32_t WAVEBOSSEGGCANNON_CREATEWAVE = 0xe0af975f;

// The thick laser streak.
inline constexpr uint32_t BULLETTHICKLASER = 0x4f88f772;
inline constexpr uint32_t BULLETTHICKLASER_ONHIT = 0x40510d48;

}
