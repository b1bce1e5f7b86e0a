#pragma once
#include <cstdint>

// The ids of the space crab's classes and remote-call classes: the boss, its
// tentacles and their segments, and the three boss waves that send it. Each
// class is registered under "_" and its id in eight lower-case hexadecimal
// digits (see GameClassIds.h); the ids are the engine's name hash of "Class"
// or "Class::method".
namespace gameclassid {

// Tentacle segments.
inline constexpr uint32_t CRABSEGMENT = 0x309277cb;
inline constexpr uint32_t CRABSEGMENT_CONSTRUCT = 0x4960c073;
inline constexpr uint32_t CRABSEGMENT_SETSWING = 0x3cf668ae;
inline constexpr uint32_t CRABSEGMENTTENTACLE = 0xd0e6ca1e;
inline constexpr uint32_t CRABSEGMENTTENTACLE_CONSTRUCT = 0x19b6c506;
inline constexpr uint32_t CRABSEGMENTELECTRIC = 0xd0d27c62;
inline constexpr uint32_t CRABSEGMENTELECTRIC_CONSTRUCT = 0x1e091c4a;
inline constexpr uint32_t CRABSEGMENTELECTRIC_FIRESPARK = 0x0c0258cb;
inline constexpr uint32_t CRABSEGMENTLAUNCH = 0xeb234626;
inline constexpr uint32_t CRABSEGMENTLAUNCH_CONSTRUCT = 0xd531178e;
inline constexpr uint32_t CRABSEGMENTLAUNCH_SETCARGO = 0x123b32e3;
inline constexpr uint32_t CRABSEGMENTLAUNCH_SETTARGET = 0xdf11a629;
inline constexpr uint32_t CRABSEGMENTLAUNCH_LAUNCH = 0xb8261550;
inline constexpr uint32_t CRABSEGMENTLAUNCH_SETFORCELAUNCH = 0x8f57345f;

// Tentacles.
inline constexpr uint32_t CRABTENTACLE = 0x3ff3ad08;
inline constexpr uint32_t CRABTENTACLE_CONSTRUCT = 0x559ec270;
inline constexpr uint32_t CRABTENTACLE_CONFIGURESEGMENT = 0x069e63f0;
inline constexpr uint32_t CRABTENTACLELASER = 0xd4877fbf;
inline constexpr uint32_t CRABTENTACLELASER_CONSTRUCT = 0x2458e467;
inline constexpr uint32_t CRABTENTACLELAUNCH = 0x6578b523;
inline constexpr uint32_t CRABTENTACLELAUNCH_CONSTRUCT = 0xa579e34b;
inline constexpr uint32_t CRABTENTACLELAUNCH_SETSTATE = 0xc4d9b037;
inline constexpr uint32_t CRABTENTACLELAUNCH_ONSTATECHANGE = 0x5e216b8a;
inline constexpr uint32_t CRABTENTACLELAUNCHA = 0x1d748f0c;
inline constexpr uint32_t CRABTENTACLELAUNCHB = 0xcde49652;
inline constexpr uint32_t CRABTENTACLELAUNCHC = 0x1e17da2f;

// The crab.
inline constexpr uint32_t BOSSCRAB = 0x5e022b2f;
inline constexpr uint32_t BOSSCRAB_CONSTRUCT = 0x9a564b57;
inline constexpr uint32_t BOSSCRAB_ONHIT = 0x735ffc81;
inline constexpr uint32_t BOSSCRAB_DESTROY = 0x13d5e375;
inline constexpr uint32_t BOSSCRABA = 0x1e479150;
inline constexpr uint32_t BOSSCRABA_CONSTRUCT = 0x276f3b38;
inline constexpr uint32_t BOSSCRABA_ONSTATECHANGE = 0x09aaf1f7;
inline constexpr uint32_t BOSSCRABB = 0x1e479151;
inline constexpr uint32_t BOSSCRABB_CONSTRUCT = 0xaccbf079;
inline constexpr uint32_t BOSSCRABB_ONSTATECHANGE = 0xacf25fb8;
inline constexpr uint32_t BOSSCRABC = 0x1e479152;
inline constexpr uint32_t BOSSCRABC_CONSTRUCT = 0x3228a5ba;
inline constexpr uint32_t BOSSCRABC_ONSTATECHANGE = 0x5039cd79;

// The boss waves that send it.
inline constexpr uint32_t WAVEBOSSCRABA = 0xb4b0fbe3;
inline constexpr uint32_t WAVEBOSSCRABA_SHOWTITLE = 0xe4102644;
inline constexpr uint32_t WAVEBOSSCRABA_CREATEWAVE = 0x24815c48;
inline constexpr uint32_t WAVEBOSSCRABB = 0xb4b0fbe4;
inline constexpr uint32_t WAVEBOSSCRABB_SHOWTITLE = 0xd2264865;
inline constexpr uint32_t WAVEBOSSCRABB_CREATEWAVE = 0xd55bc289;
inline constexpr uint32_t WAVEBOSSCRABC = 0xb4b0fbe5;
inline constexpr uint32_t WAVEBOSSCRABC_SHOWTITLE = 0xc03c6a86;
inline constexpr uint32_t WAVEBOSSCRABC_CREATEWAVE = 0x863628ca;

}
