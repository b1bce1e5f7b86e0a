#pragma once
#include <cstdint>

// The ids of the formations of the middle and late planets (shoot-and-scoot,
// vending rows, recursive square, surround fences, roulette, surround
// football) and of the UFO fences wave that the campaign never picks, with
// their remote-call classes. As in GameClassIds.h, each class is registered
// under "_" and its id in eight lower-case hexadecimal digits; these ids are
// the names the game's peers and files already use.
namespace gameclassid {

// Wave classes.
inline constexpr uint32_t WAVESHOOTANDSCOOT = 0x25e2627b;
inline constexpr uint32_t WAVEVENDINGROWS = 0x2d9f52c9;
inline constexpr uint32_t WAVERECURSIVESQUARE = 0x9a33369c;
inline constexpr uint32_t WAVESURROUNDFENCES = 0x83d4e3c9;
inline constexpr uint32_t WAVEROULETTE = 0x232ab307;
inline constexpr uint32_t WAVESURROUNDFOOTBALL = 0xd1ea3f68;
inline constexpr uint32_t WAVEUFOFENCES = 0x885b313b;

// Their remote calls.
inline constexpr uint32_t WAVESHOOTANDSCOOT_SHOWTITLE = 0xb701edac;
inline constexpr uint32_t WAVESHOOTANDSCOOT_CREATEWAVE = 0xa4487e45;
inline constexpr uint32_t WAVEVENDINGROWS_CREATEWAVE = 0x5775f8d3;
inline constexpr uint32_t WAVERECURSIVESQUARE_CREATEWAVE = 0x67aa04c6;
inline constexpr uint32_t WAVESURROUNDFENCES_CREATEWAVE = 0x5eb91f53;
inline constexpr uint32_t WAVEROULETTE_SHOWTITLE = 0xd738c4b8;
inline constexpr uint32_t WAVEROULETTE_CREATEWAVE = 0x441bd0d1;
inline constexpr uint32_t WAVESURROUNDFOOTBALL_SHOWTITLE = 0x3d430ad9;
inline constexpr uint32_t WAVESURROUNDFOOTBALL_CREATEWAVE = 0x5329e292;
inline constexpr uint32_t WAVEUFOFENCES_SHOWTITLE = 0x28f5e86c;
inline constexpr uint32_t WAVEUFOFENCES_CREATEWAVE = 0xe8807105;

}
