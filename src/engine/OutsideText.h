#pragma once
#include <cstddef>
#include <string>

// Text that came from outside (a peer, a file), made safe to write down.
namespace OutsideText {
// For the log: at most maxLength bytes, each control byte (below 32, and 127)
// written as \xNN and a backslash as two, so that a text cannot pass for an
// escape; "..." when it was cut.
std::string escaped(const std::string& text, size_t maxLength);
// For the screen: at most maxLength bytes, control bytes left out.
std::string stripped(const std::string& text, size_t maxLength);
}
