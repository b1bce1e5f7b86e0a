#pragma once
#include <string>

// The user folder that getUserDataFolder could not make or write into (so
// nothing can be saved), or an empty text while the user folder is in place.
// It is the folder the player's settings name, even when another one was
// tried in its place.
std::string missingUserFolder();
// Why the system could not make it ("Not a directory"), while it is missing.
std::string missingUserFolderReason();
// The user folder the player's settings name when the files are kept in
// another one (userFolderInUse), or an empty text.
std::string displacedUserFolder();
// Why the named folder is not used ("XDG_DATA_HOME is not an absolute path").
std::string displacedUserFolderReason();
// Where the files are kept instead, while the named folder is displaced.
std::string userFolderInUse();
