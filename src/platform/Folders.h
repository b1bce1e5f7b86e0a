#pragma once
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

// The folders of the operating system that the program uses.
namespace Folders {
// Full path of the running executable.
std::string executablePath();
// The per-user data home, after the usual convention: $XDG_DATA_HOME when it
// is an absolute path, else $HOME/.local/share. A relative $XDG_DATA_HOME is
// ignored; without any home the executable's folder stands in. Whatever the
// folder in use, the one the user's settings name is kept beside it, with the
// reason when they differ, so that the player can be told.
struct DataHome {
    // The folder in use, made when missing (owner access only); while
    // bUsable is false, the one that could not be made or written into.
    std::string path;
    bool bUsable = false;
    // The data home the settings name ("$HOME/.local/share" when none is set).
    std::string named;
    // Why the named folder is not the one in use, or why none can be used.
    std::string reason;
};
DataHome dataHome();
// Creates one folder with the given access, narrowed by the user's umask.
// Returns true when it was created now. When the system refused, its reason
// ("Not a directory") goes to *failure.
bool createFolder(const std::string& path, std::string* failure = nullptr, unsigned mode = 0755);
// Creates the folder and every missing folder above it, each with the given
// access narrowed by the umask; true when the folder is there at the end.
bool createFolders(const std::string& path, std::string* failure = nullptr, unsigned mode = 0755);
// True when the path is a folder this process can make files in; otherwise
// the system's reason ("Not a directory", "Read-only file system") goes to
// *failure.
bool isWritableFolder(const std::string& path, std::string* failure = nullptr);
bool setCurrent(const std::string& path);
// The current directory, or an empty string when it cannot be read.
std::string current();
bool exists(const std::string& path);
// Deletes a file; false when there was none or it could not be deleted.
bool removeFile(const std::string& path);
// Copies a file, replacing the destination; returns false on failure.
bool copyFile(const std::string& from, const std::string& to);
// Moves a finished file into place, replacing the target; false on failure.
using FileCommit = std::function<bool(const std::string& from, const std::string& to)>;
bool renameFile(const std::string& from, const std::string& to);
// Writes the bytes to a temporary file beside the target and commits it into
// place (by renaming it); on any failure the target is left as it was.
bool writeFileAtomically(const std::string& path, const void* data, size_t length, const FileCommit& commit = renameFile);

// What was found when a file was opened for reading. The reason is a phrase
// to follow the file's name ("is a directory").
struct FileCheck {
    enum Status { OK, MISSING, UNREADABLE, NOT_REGULAR, TOO_LARGE };
    Status status = MISSING;
    int64_t size = 0;
    std::string reason;
};
// Opens a regular file of at most maxSize bytes for reading, its size taken
// from the file system before anything is read. A directory, FIFO, device or
// socket is refused without blocking. Null, with the reason in check, otherwise.
FILE* openRegularFile(const std::string& path, int64_t maxSize, FileCheck& check);
// The whole of such a file, never more than the size the file system gave.
FileCheck readRegularFile(const std::string& path, int64_t maxSize, std::vector<uint8_t>& bytes);
}
