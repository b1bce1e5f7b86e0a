/*
 * Writes this process's id into a lock file and, on release, removes the file only while it still
 * names this process. A second start can read the file to send SIGTERM to the first.
 */
#include "platform/InstanceLock.h"
#include "platform/Folders.h"
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

InstanceLock::InstanceLock(std::string path) : lockPath(std::move(path)) {}

InstanceLock::~InstanceLock() { release(); }

bool InstanceLock::acquire()
{
    std::string pid = std::to_string(getpid());
    bHeld = Folders::writeFileAtomically(lockPath, pid.data(), pid.size());
    return bHeld;
}

void InstanceLock::release()
{
    if (!bHeld)
        return;
    std::ifstream in(lockPath);
    long pid = 0;
    in >> pid;
    in.close();
    // If another instance has rewritten the file since acquire, it names a different id and is
    // left in place.
    if (pid == getpid())
        std::remove(lockPath.c_str());
    bHeld = false;
}

bool InstanceLock::signalRunningInstance() const
{
    std::ifstream in(lockPath);
    long pid = 0;
    // 0 and 1 are refused: kill with 0 would signal the whole process group, and 1 is init.
    if (!(in >> pid) || pid <= 1 || pid == getpid())
        return false;
    // Only a process of this user that runs the same executable is ours.
    std::string proc = "/proc/" + std::to_string(pid);
    struct stat st{};
    // A /proc entry is owned by that process's user, which rules out processes belonging to other
    // users.
    if (stat(proc.c_str(), &st) != 0 || st.st_uid != getuid())
        return false;
    std::error_code ec;
    auto exe = std::filesystem::read_symlink(proc + "/exe", ec);
    if (ec || exe.string() != Folders::executablePath())
        return false;
    return kill(static_cast<pid_t>(pid), SIGTERM) == 0;
}
