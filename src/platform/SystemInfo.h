#pragma once
#include <cstdint>
#include <string>
#include <vector>

// What the system report writes to the log: the operating system, memory and the
// running processes, read from uname, sysinfo and /proc.
namespace SystemInfo {

struct OsVersion {
    std::string name;    // e.g. "Linux 6.1.0-13-amd64"
    uint32_t major = 0;
    uint32_t minor = 0;
    uint32_t build = 0;
    std::string detail;  // the kernel's version text
};

struct Memory {
    uint32_t loadPercent = 0;
    uint64_t totalPhys = 0, availPhys = 0;
    uint64_t totalSwap = 0, availSwap = 0;
    uint64_t totalVirtual = 0, availVirtual = 0;
};

struct Process {
    int pid = -1;
    int parentPid = -1;
    std::string exeName;
};

OsVersion osVersion();
Memory memory();
// False when the process list cannot be read.
bool processes(std::vector<Process>& out);
std::string computerName();
std::string userName();
}
