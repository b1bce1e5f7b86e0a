#pragma once
#include <cstdint>

// The ids of the classes and remote-call classes of the sixth to eighth
// planets' waves and bosses: the Morrak waves, the supernova waves, the egg
// city, the Morrak mothership and the apple core. Same rules as
// GameClassIds.h: an id, once given, never changes.
namespace gameclassid {

// Morrak waves.
inline constexpr uint32_t WAVEMORRAKS = 0x896d490f;
inline constexpr uint32_t WAVEMORRAKS_CREATEWAVE = 0x1d6f91d9;
inline constexpr uint32_t WAVEMORRAKFLYBY = 0x9f0832a2;
inline constexpr uint32_t WAVEMORRAKFLYBY_SHOWTITLE = 0xfea60993;
inline constexpr uint32_t WAVEMORRAKFLYBY_CREATEWAVE = 0x280ccb8c;
inline constexpr uint32_t WAVEMORRAKCROSSING = 0xb0c24284;
inline constexpr uint32_t WAVEMORRAKCROSSING_SHOWTITLE = 0x03c63275;
inline constexpr uint32_t WAVEMORRAKCROSSING_CREATEWAVE = 0xb868cfae;

// Supernova waves.
inline constexpr uint32_t WAVESUPERNOVA = 0xf6391796;
inline constexpr uint32_t WAVESUPERNOVA_SHOWTITLE = 0x9a19a407;
inline constexpr uint32_t WAVESUPERNOVA_CREATEWAVE = 0x0f1d5a80;

// The Morrak mothership's cells and their wave.
inline constexpr uint32_t BOSSMORRAK = 0x31cd6559;
inline constexpr uint32_t BOSSMORRAK_CONSTRUCT = 0x3038e601;
inline constexpr uint32_t BOSSMORRAK_SETPARTS = 0xca182958;
inline constexpr uint32_t BOSSMORRAK_DESTROY = 0x781dcb9f;
inline constexpr uint32_t BOSSMORRAK_FIRE = 0xeb445bf4;
inline constexpr uint32_t WAVEBOSSMORRAK = 0x61f76016;
inline constexpr uint32_t WAVEBOSSMORRAK_SHOWTITLE = 0x99d3d6d7;
inline constexpr uint32_t WAVEBOSSMORRAK_CREATEWAVE = 0x92bb1f3b;

// The egg city and its wave.
inline constexpr uint32_t BOSSEGGCITY = 0x4f192cc3;
inline constexpr uint32_t BOSSEGGCITY_CONSTRUCT = 0x28a80b6b;
inline constexpr uint32_t BOSSEGGCITY_FIRE = 0x19d5699e;
inline constexpr uint32_t BOSSEGGCITY_ONHIT = 0x55fba695;
inline constexpr uint32_t BOSSEGGCITY_DESTROY = 0x78d08e89;
inline constexpr uint32_t BOSSEGGCITY_ONSTATECHANGE = 0x9e66a3aa;
inline constexpr uint32_t WAVEBOSSEGGCITY = 0x25878816;
inline constexpr uint32_t WAVEBOSSEGGCITY_SHOWTITLE = 0x64b8fed7;
inline constexpr uint32_t WAVEBOSSEGGCITY_CREATEWAVE = 0xba45473b;

// The apple core and its wave.
inline constexpr uint32_t BOSSAPPLECORE = 0x0a8269f2;
inline constexpr uint32_t BOSSAPPLECORE_CONSTRUCT = 0x9c71185a;
inline constexpr uint32_t BOSSAPPLECORE_DESTROY = 0x63c393b8;
inline constexpr uint32_t BOSSAPPLECORE_FIRE = 0xa4d504ed;
inline constexpr uint32_t WAVEBOSSAPPLECORE = 0x35f4e605;
inline constexpr uint32_t WAVEBOSSAPPLECORE_SHOWTITLE = 0x4dd5d8a6;
inline constexpr uint32_t WAVEBOSSAPPLECORE_CREATEWAVE = 0xc6fd5aea;

}
