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
    return ec ? std::string() : p.string();
}

std::string dataHome()
{
    std::string base;
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x == '/')
        base = x;
    else if (const char* h = std::getenv("HOME"); h && *h)
        base = std::string(h) + "/.local/share";
    else
        return ".";
    std::error_code ec;
    fs::create_directories(base, ec);
    return fs::is_directory(base, ec) ? base : std::string(".");
}

bool createFolder(const std::string& path, std::string* failure)
{
    std::error_code ec;
    bool created = fs::create_directory(path, ec);
    if (ec && failure)
        *failure = ec.message();
    if (created) {
        // Owner full access, others read and enter; the user's umask may narrow it.
        fs::permissions(path, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec,
                        ec);
    }
    return created;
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
    bool ok = std::fwrite(data, 1, length, f) == length;
    ok = (std::fflush(f) == 0) && ok;
    ok = (::fsync(fileno(f)) == 0) && ok;
    ok = (std::fclose(f) == 0) && ok;
    if (ok)
        ok = commit(temp, path);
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
    int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0)
        return refuse(check, FileCheck::UNREADABLE, "cannot be read", fd);
    FILE* stream = ::fdopen(fd, "rb");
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
    size_t got = bytes.empty() ? 0 : std::fread(bytes.data(), 1, bytes.size(), stream);
    bool bFailed = std::ferror(stream) != 0;
    int error = errno;
    std::fclose(stream);
    if (bFailed || got != bytes.size()) {
        bytes.clear();
        check.status = FileCheck::UNREADABLE;
        check.reason = bFailed ? std::string("cannot be read (") + std::strerror(error) + ")" : "changed while it was read";
    }
    return check;
}

}
