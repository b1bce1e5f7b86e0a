#include "platform/Folders.h"
#include <cstdio>
#include <cstdlib>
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

bool createFolder(const std::string& path)
{
    std::error_code ec;
    bool created = fs::create_directory(path, ec);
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

}
