#pragma once
#include <string>

// The user folder that getUserDataFolder could not make (so nothing can be
// saved there), or an empty text while the user folder is in place.
std::string missingUserFolder();
// Why the system could not make it ("Not a directory"), while it is missing.
std::string missingUserFolderReason();
