/*
 * Fills the SystemInfo report structures from Linux sources: uname gives the kernel name and
 * version numbers, sysinfo gives memory sizes, and the stat file of each numeric /proc entry gives
 * the process list. On failure every function returns defaults or "unknown" instead of an error,
 * except processes, which returns false only when /proc cannot be opened.
 */
#include "platform/SystemInfo.h"
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <sstream>
#include <sys/sysinfo.h>
#include <sys/utsname.h>
#include <unistd.h>
#include <pwd.h>

namespace SystemInfo {

OsVersion osVersion()
{
    OsVersion v;
    utsname u{};
    if (uname(&u) != 0)
        return v;
    v.name = std::string(u.sysname) + " " + u.release;
    // sscanf stops at the first character that does not match and leaves missing fields at 0, so a
    // release such as "6.1-rc2" yields 6, 1 and 0.
    std::sscanf(u.release, "%u.%u.%u", &v.major, &v.minor, &v.build);
    v.detail = u.version;
    return v;
}

Memory memory()
{
    Memory m;
    struct sysinfo si{};
    if (sysinfo(&si) != 0)
        return m;
    // sysinfo counts memory in units of mem_unit bytes, and a unit of 0 is taken as 1.
    uint64_t unit = si.mem_unit ? si.mem_unit : 1;
    m.totalPhys = si.totalram * unit;
    m.availPhys = (si.freeram + si.bufferram) * unit;
    m.totalSwap = si.totalswap * unit;
    m.availSwap = si.freeswap * unit;
    m.totalVirtual = m.totalPhys + m.totalSwap;
    m.availVirtual = m.availPhys + m.availSwap;
    // Example: 8 GiB total with 2 GiB available gives 100 - 25 = 75 percent.
    if (m.totalPhys)
        m.loadPercent = static_cast<uint32_t>(100 - (m.availPhys * 100) / m.totalPhys);
    return m;
}

static bool readProcess(const std::string& dir, Process& p)
{
    std::ifstream stat(dir + "/stat");
    std::string line;
    if (!std::getline(stat, line))
        return false;
    // pid (comm) state ppid ...; comm may hold blanks and parentheses.
    auto open = line.find('(');
    // rfind takes the last ')', so a name that itself holds ')' still ends in the right place;
    // atoi reads the pid as the number before the parenthesis.
    auto close = line.rfind(')');
    if (open == std::string::npos || close == std::string::npos || close < open)
        return false;
    p.pid = std::atoi(line.c_str());
    p.exeName = line.substr(open + 1, close - open - 1);
    std::istringstream rest(line.substr(close + 1));
    std::string state;
    // The state letter is read and thrown away to reach the parent pid.
    rest >> state >> p.parentPid;
    return true;
}

bool processes(std::vector<Process>& out)
{
    DIR* d = opendir("/proc");
    if (!d)
        return false;
    while (dirent* e = readdir(d)) {
        // Only entries that start with a digit are processes. A process that exits before its stat
        // file is read fails to read and is left out.
        if (e->d_name[0] < '0' || e->d_name[0] > '9')
            continue;
        Process p;
        if (readProcess(std::string("/proc/") + e->d_name, p))
            out.push_back(p);
    }
    closedir(d);
    return true;
}

std::string computerName()
{
    char buf[256] = {};
    // The limit is one byte short of the zeroed buffer, so the name stays terminated even when it
    // is cut short.
    if (gethostname(buf, sizeof buf - 1) != 0)
        return "unknown";
    return buf;
}

std::string userName()
{
    // The password entry comes first, and USER is read only when getpwuid finds no entry.
    if (passwd* pw = getpwuid(getuid()))
        return pw->pw_name;
    const char* u = std::getenv("USER");
    return u ? u : "unknown";
}
}
