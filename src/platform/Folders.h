#pragma once
#include <functional>
#include <string>

// The folders of the operating system that the program uses.
namespace Folders {
// Full path of the running executable.
std::string executablePath();
// The per-user data home: $XDG_DATA_HOME, else $HOME/.local/share, else ".".
// Created when missing.
std::string dataHome();
// Creates one folder with the user's default permissions (never world-writable).
// Returns true when it was created now.
bool createFolder(const std::string& path);
bool setCurrent(const std::string& path);
// The current directory, or an empty string when it cannot be read.
std::string current();
bool exists(const std::string& path);
// Copies a file, replacing the destination; returns false on failure.
bool copyFile(const std::string& from, const std::string& to);
// Moves a finished file into place, replacing the target; false on failure.
using FileCommit = std::function<bool(const std::string& from, const std::string& to)>;
bool renameFile(const std::string& from, const std::string& to);
// Writes the bytes to a temporary file beside the target and commits it into
// place (by renaming it); on any failure the target is left as it was.
bool writeFileAtomically(const std::string& path, const void* data, size_t length, const FileCommit& commit = renameFile);
}
