#pragma once
#include <cstdint>

// The ids of the waves first met on the second and third planets, with their
// remote-call classes, as GameClassIds.h keeps the others: each class is
// registered under "_" and its id in eight lower-case hexadecimal digits. These
// ids are the classes' given names, not hashes; an id, once given, never changes.
namespace gameclassid {

// Schools of Vorlens swimming across the field.
inline constexpr uint32_t WAVESWIMMING = 0x5b56d25e;
inline constexpr uint32_t WAVESWIMMING_CREATEWAVE = 0xa3cb4bc8;

// Three rings that change shape.
inline constexpr uint32_t WAVESURROUNDMORPH = 0xf4ff0a9b;
inline constexpr uint32_t WAVESURROUNDMORPH_SHOWTITLE = 0x10124dcc;
inline constexpr uint32_t WAVESURROUNDMORPH_CREATEWAVE = 0x1d97d265;

// Trains of enemies sweeping along fixed tracks.
inline constexpr uint32_t WAVESWEEP1 = 0x920eea28;
inline constexpr uint32_t WAVESWEEP1_SHOWTITLE = 0x8434b899;
inline constexpr uint32_t WAVESWEEP1_CREATEWAVE = 0xa7046852;
inline constexpr uint32_t WAVESWEEP2 = 0x920eea29;
inline constexpr uint32_t WAVESWEEP2_SHOWTITLE = 0x277c265a;
inline constexpr uint32_t WAVESWEEP2_CREATEWAVE = 0xd7f7c5b3;

// The swaying rack of columns.
inline constexpr uint32_t WAVEVENDINGMACHINE = 0xc7aabc93;
inline constexpr uint32_t WAVEVENDINGMACHINE_CREATEWAVE = 0x6a3fa5dd;

// The first saucers.
inline constexpr uint32_t WAVEUFOINTRODUCTION = 0x4c84047f;
inline constexpr uint32_t WAVEUFOINTRODUCTION_CREATEWAVE = 0x518c7ec9;

// The bundle of spinning rings.
inline constexpr uint32_t WAVERECURSIVEBALL = 0x01bfeaa6;
inline constexpr uint32_t WAVERECURSIVEBALL_SHOWTITLE = 0xf0ece517;
inline constexpr uint32_t WAVERECURSIVEBALL_CREATEWAVE = 0xbe81b590;

}
