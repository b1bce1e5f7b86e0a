/*
 * Wraps POSIX and std::filesystem calls for the program's folders and files. dataHome picks the
 * per-user data folder from XDG_DATA_HOME and HOME, falling back to the executable's folder. It
 * makes that folder with createFolders, which calls createFolder for each level and judges the
 * result with isWritableFolder. copyFile and other writers replace files through
 * writeFileAtomically. readRegularFile loads whole files through openRegularFile's checks.
 * Failures come back as strerror text, in optional failure strings or FileCheck reasons.
 */
#include "platform/Folders.h"
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace Folders {

std::string executablePath()
{
    std::error_code ec;
    auto p = fs::read_symlink("/proc/self/exe", ec);
    // Reads the /proc/self/exe link; any error gives an empty string.
    return ec ? std::string() : p.string();
}

namespace {
void setFailure(std::string* failure, int error)
{
    if (failure)
        *failure = std::strerror(error);
}

// The value of an environment variable when it is an absolute path.
const char* absoluteSetting(const char* name)
{
    const char* value = std::getenv(name);
    return value && *value == '/' ? value : nullptr;
}

// Why the settings' data home is passed over, or an empty text when it is not.
std::string settingRefused(const char* xdg, const char* homeFolder)
{
    // With HOME absolute, only a non-empty relative XDG_DATA_HOME needs a reason. Without a usable
    // HOME the two combine: XDG_DATA_HOME "data" with HOME unset gives "XDG_DATA_HOME is not an
    // absolute path, and HOME is not set".
    bool bRelativeXdg = xdg && *xdg && *xdg != '/';
    if (homeFolder)
        return bRelativeXdg ? "XDG_DATA_HOME is not an absolute path" : "";
    const char* setHome = std::getenv("HOME");
    std::string home = setHome && *setHome ? "HOME is not an absolute path" : "HOME is not set";
    return bRelativeXdg ? "XDG_DATA_HOME is not an absolute path, and " + home : home;
}

// The user's own files keep to their owner, as the data home's convention asks.
constexpr unsigned DATA_HOME_MODE = 0700;
}

DataHome dataHome()
{
    DataHome home;
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* homeFolder = absoluteSetting("HOME");
    // The "$HOME" text only names the folder for the player; it never becomes a path, since the
    // standard folder is chosen only when HOME is absolute.
    std::string standard = homeFolder ? std::string(homeFolder) + "/.local/share" : std::string("$HOME/.local/share");
    home.named = xdg && *xdg ? std::string(xdg) : standard;
    std::string folder = home.named;
    if (!absoluteSetting("XDG_DATA_HOME")) {
        home.reason = settingRefused(xdg, homeFolder);
        if (homeFolder) {
            folder = standard;
        } else {
            // No home at all: the executable's folder, where the program works.
            std::string exe = executablePath();
            folder = exe.empty() ? current() : fs::path(exe).parent_path().string();
        }
    }
    std::string failure;
    home.path = folder;
    home.bUsable = createFolders(folder, &failure, DATA_HOME_MODE);
    if (home.bUsable)
        return home;
    // If the failed folder was the named one, the creation failure is the whole reason. Otherwise
    // it follows the fallback's reason, as in "HOME is not set; /opt/game: Permission denied".
    if (folder == home.named)
        home.reason = failure;
    else
        home.reason += "; " + folder + ": " + failure;
    return home;
}

bool createFolder(const std::string& path, std::string* failure, unsigned mode)
{
    if (::mkdir(path.c_str(), static_cast<mode_t>(mode)) == 0)
        return true;
    int error = errno;
    struct stat info {};
    // An existing directory gives false with no failure text, so callers can tell "already there"
    // from "refused". An existing non-directory reports ENOTDIR rather than EEXIST.
    if (error == EEXIST && ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
        return false;
    setFailure(failure, error == EEXIST ? ENOTDIR : error);
    return false;
}

bool createFolders(const std::string& path, std::string* failure, unsigned mode)
{
    // The first refusal on the way down is the one that says why.
    std::string first;
    // The search starts at index 1 so an absolute path's leading slash yields no empty prefix:
    // "/a/b/c" visits "/a" and "/a/b" before the full path. Once one level is refused, no deeper
    // level is tried.
    for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1))
        if (!exists(path.substr(0, slash)) && first.empty())
            createFolder(path.substr(0, slash), &first, mode);
    if (first.empty())
        createFolder(path, &first, mode);
    std::string unusable;
    // The verdict comes from this check, so a folder that already existed succeeds even though
    // createFolder returned false for it.
    if (isWritableFolder(path, &unusable))
        return true;
    if (failure)
        *failure = first.empty() ? unusable : first;
    return false;
}

bool isWritableFolder(const std::string& path, std::string* failure)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        setFailure(failure, errno);
        return false;
    }
    if (!S_ISDIR(info.st_mode)) {
        setFailure(failure, ENOTDIR);
        return false;
    }
    // Making files in a folder needs both write and search permission on it.
    if (::access(path.c_str(), W_OK | X_OK) != 0) {
        setFailure(failure, errno);
        return false;
    }
    return true;
}

bool setCurrent(const std::string& path) { return ::chdir(path.c_str()) == 0; }

std::string current()
{
    std::error_code ec;
    auto p = fs::current_path(ec);
    return ec ? std::string() : p.string();
}

bool exists(const std::string& path)
{
    std::error_code ec;
    return fs::exists(path, ec);
}

bool removeFile(const std::string& path)
{
    std::error_code ec;
    return fs::remove(path, ec);
}

bool copyFile(const std::string& from, const std::string& to)
{
    std::ifstream in(from, std::ios::binary);
    if (!in)
        return false;
    // The source is read into memory and handed to writeFileAtomically, so the destination is
    // replaced by the commit rather than truncated in place.
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return writeFileAtomically(to, bytes.data(), bytes.size());
}

bool renameFile(const std::string& from, const std::string& to) { return std::rename(from.c_str(), to.c_str()) == 0; }

bool writeFileAtomically(const std::string& path, const void* data, size_t length, const FileCommit& commit)
{
    std::string temp = path + ".tmp";
    FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f)
        return false;
    // Each step runs even after an earlier one failed, so the file is always closed; the trailing
    // && ok keeps an earlier failure. fsync puts the bytes on disk before the commit exposes them.
    bool ok = std::fwrite(data, 1, length, f) == length;
    ok = (std::fflush(f) == 0) && ok;
    ok = (::fsync(fileno(f)) == 0) && ok;
    ok = (std::fclose(f) == 0) && ok;
    if (ok)
        ok = commit(temp, path);
    // A refused commit also removes the temporary file, so the target is left as it was.
    if (!ok)
        std::remove(temp.c_str());
    return ok;
}

namespace {
FILE* refuse(FileCheck& check, FileCheck::Status status, std::string reason, int fd = -1)
{
    if (fd >= 0)
        ::close(fd);
    check.status = status;
    check.reason = std::move(reason);
    return nullptr;
}
}

FILE* openRegularFile(const std::string& path, int64_t maxSize, FileCheck& check)
{
    check = FileCheck{};
    // Not blocking keeps a FIFO from holding the program until a writer comes.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        int error = errno;
        if (error == ENOENT || error == ENOTDIR)
            return refuse(check, FileCheck::MISSING, "does not exist");
        return refuse(check, FileCheck::UNREADABLE, std::string("cannot be opened (") + std::strerror(error) + ")");
    }
    struct stat info {};
    // fstat examines the file actually opened, whatever the path names afterwards.
    if (::fstat(fd, &info) != 0)
        return refuse(check, FileCheck::UNREADABLE, std::string("cannot be examined (") + std::strerror(errno) + ")", fd);
    if (S_ISDIR(info.st_mode))
        return refuse(check, FileCheck::NOT_REGULAR, "is a directory", fd);
    if (!S_ISREG(info.st_mode))
        return refuse(check, FileCheck::NOT_REGULAR, "is not a regular file", fd);
    check.size = static_cast<int64_t>(info.st_size);
    if (check.size > maxSize)
        return refuse(check, FileCheck::TOO_LARGE,
                      "is " + std::to_string(check.size) + " bytes long, more than the " + std::to_string(maxSize) +
                          " allowed",
                      fd);
    // Once the file is known to be regular, non-blocking mode is dropped so the stream's reads
    // behave normally.
    int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0)
        return refuse(check, FileCheck::UNREADABLE, "cannot be read", fd);
    FILE* stream = ::fdopen(fd, "rb");
    // If fdopen fails the descriptor is still open and refuse closes it; on success the stream
    // owns it.
    if (!stream)
        return refuse(check, FileCheck::UNREADABLE, "cannot be read", fd);
    check.status = FileCheck::OK;
    return stream;
}

FileCheck readRegularFile(const std::string& path, int64_t maxSize, std::vector<uint8_t>& bytes)
{
    FileCheck check;
    bytes.clear();
    FILE* stream = openRegularFile(path, maxSize, check);
    if (!stream)
        return check;
    bytes.resize(static_cast<size_t>(check.size));
    // An empty file skips fread. errno is saved before fclose can change it.
    size_t got = bytes.empty() ? 0 : std::fread(bytes.data(), 1, bytes.size(), stream);
    bool bFailed = std::ferror(stream) != 0;
    int error = errno;
    std::fclose(stream);
    // Fewer bytes than stat reported, with no error, means the file shrank. Bytes added since stat
    // are never read, because the buffer keeps the old size.
    if (bFailed || got != bytes.size()) {
        bytes.clear();
        check.status = FileCheck::UNREADABLE;
        check.reason = bFailed ? std::string("cannot be read (") + std::strerror(error) + ")" : "changed while it was read";
    }
    return check;
}

}
