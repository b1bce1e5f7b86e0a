#pragma once
#include <cstdint>

// The ids of the orbiting energy arc and its remote-call classes. Each class is
// registered under "_" and its id in eight lower-case hexadecimal digits (see
// GameClassIds.h); the ids are the engine's name hash of "Class" or
// "Class::method".
namespace gameclassid {

// The orbiting energy arc: OrbitingEnergyArc.
inline constexpr uint32_t ORBITINGENERGYARC = 0xe2947bfe;
inline constexpr uint32_t ORBITINGENERGYARC_CONSTRUCT = 0xfbb82541;
inline constexpr uint32_t ORBITINGENERGYARC_SETANGLE = 0xb514e503;
inline constexpr uint32_t ORBITINGENERGYARC_ONCRASH = 0xa039432a;

}
