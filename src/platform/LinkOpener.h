#pragma once
#include <string>

// Opens a web address or a file with the desktop's default program.
namespace LinkOpener {
// Starts xdg-open with the link as a single argument (never through a shell).
// Returns false when the program could not be started.
bool open(const std::string& link);
}
