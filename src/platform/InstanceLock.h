#pragma once
#include <string>

// The running instance's lock file: it holds the process id so that a second
// start with "-U3stop" can ask the running one to close.
class InstanceLock {
public:
    explicit InstanceLock(std::string path);
    ~InstanceLock();
    // Writes this process's id; returns false when the file could not be written.
    bool acquire();
    void release();
    // Asks the instance named in the lock file to close (SIGTERM) when it is a
    // live process of ours running this same executable. True when one was asked.
    bool signalRunningInstance() const;
    const std::string& path() const { return lockPath; }

private:
    std::string lockPath;
    bool bHeld = false;
};
