#pragma once
#include <cstdint>

// The ids of the classes and remote-call classes of the last planets' waves
// and of the iron chef, in the style of GameClassIds.h: a class is registered
// under "_" and its id in eight lower-case hexadecimal digits. Ids given by
// the game's design stand as given; the others are the engine's name hash of
// "Class" or "Class::method".
namespace gameclassid {

// Rolling ball, overlapping squares and three-ring circus waves.
inline constexpr uint32_t WAVEROLLINGBALL = 0xb9a2eb05;
inline constexpr uint32_t WAVEROLLINGBALL_CREATEWAVE = 0x7414738f;
inline constexpr uint32_t WAVEOVERLAPPINGSQUARES = 0xdd5e4a3e;
inline constexpr uint32_t WAVEOVERLAPPINGSQUARES_SHOWTITLE = 0xb64f3d2f;
inline constexpr uint32_t WAVEOVERLAPPINGSQUARES_CREATEWAVE = 0xa54d44a8;
inline constexpr uint32_t WAVETHREERINGCIRCUS = 0xf0cd7624;
inline constexpr uint32_t WAVETHREERINGCIRCUS_SHOWTITLE = 0x42933e15;
inline constexpr uint32_t WAVETHREERINGCIRCUS_CREATEWAVE = 0x0f487f4e;

// The chef's and the multiplicity boss waves (name hashes).
inline constexpr uint32_t WAVEBOSSCHEF = 0x5acee560;
inline constexpr uint32_t WAVEBOSSCHEF_SHOWTITLE = 0x8dabd961;
inline constexpr uint32_t WAVEBOSSCHEF_CREATEWAVE = 0x01937305;
inline constexpr uint32_t WAVEBOSSMULTIPLICITY = 0x0ae97293;
inline constexpr uint32_t WAVEBOSSMULTIPLICITY_SHOWTITLE = 0x543ad2f4;
inline constexpr uint32_t WAVEBOSSMULTIPLICITY_CREATEWAVE = 0x9a019ef8;
inline constexpr uint32_t WAVEBOSSMULTIPLICITY_FINISH = 0xc6f7d1f2;

// The iron chef, its armed variant and its arms.
inline constexpr uint32_t BOSSIRONCHEF = 0x5e02012d;
inline constexpr uint32_t BOSSIRONCHEF_CONSTRUCT = 0x59e036d5;
inline constexpr uint32_t BOSSIRONCHEF_ONHIT = 0x74cf76ff;
inline constexpr uint32_t BOSSIRONCHEF_DESTROY = 0xc052d773;
inline constexpr uint32_t BOSSIRONCHEFWITHARMS = 0x1e42270e;
inline constexpr uint32_t BOSSIRONCHEFWITHARMS_CONSTRUCT = 0xd8369676;
inline constexpr uint32_t BOSSIRONCHEFWITHARMS_FIRE = 0x2611d889;
inline constexpr uint32_t BOSSIRONCHEFWITHARMS_ONSTATECHANGE = 0x3909bc35;
inline constexpr uint32_t IRONCHEFARM = 0xec70a106;
inline constexpr uint32_t IRONCHEFARM_CONSTRUCT = 0x1f234bee;
inline constexpr uint32_t IRONCHEFARM_SWINGTO = 0xe1814c2e;
inline constexpr uint32_t IRONCHEFARM_SETHELDFOOD = 0x8ba58b43;
inline constexpr uint32_t IRONCHEFARM_SETTARGET = 0x08b1a289;

}
