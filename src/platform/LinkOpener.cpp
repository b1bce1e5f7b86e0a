/*
 * Spawns xdg-open, found through PATH, with the link as its only argument, and waits for it to
 * exit.
 */
#include "platform/LinkOpener.h"
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace LinkOpener {
bool open(const std::string& link)
{
    if (link.empty() || link[0] == '-')
        return false; // never let the link read as an option of xdg-open
    std::string program = "xdg-open";
    char* argv[] = {program.data(), const_cast<char*>(link.c_str()), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0)
        return false;
    int status = 0;
    waitpid(pid, &status, 0);
    // True only when xdg-open exited normally with status 0.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
}
