#pragma once
#include <cstdint>

// The ids of the motion sequencer's own advance calls, registered as "_" and
// the id in eight lower-case hexadecimal digits, as GameClassIds.h explains:
// the engine's name hash of "Class::method".
namespace gameclassid {

inline constexpr uint32_t MOTIONSEQUENCER_CLIENTADVANCE = 0x42dd81c5;
inline constexpr uint32_t MOTIONSEQUENCER_CLIENTADVANCEFROM = 0x95cb3279;

}
