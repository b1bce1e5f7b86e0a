#include <chrono>
#include "platform/InstanceLock.h"
#include "support/TempFolder.h"
#include <csignal>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {
void writePid(const std::string& path, long pid) { std::ofstream(path) << pid; }
}

TEST(InstanceLock, StopsTheRunningInstanceOfThisProgramOnly)
{
    TempFolder temp;
    std::string path = temp.file("KRT.lock");
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        InstanceLock own(path);
        own.acquire();
        for (;;)
            pause();
    }
    // Wait until the child has written its id.
    for (int i = 0; i < 500; ++i) {
        std::ifstream in(path);
        long pid = 0;
        if ((in >> pid) && pid == child)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    InstanceLock other(path);
    EXPECT_TRUE(other.signalRunningInstance());
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGTERM);

    // The process is gone now: its stale id asks nobody.
    EXPECT_FALSE(other.signalRunningInstance());
    // A live process that runs another program is never signalled.
    writePid(path, getppid());
    EXPECT_FALSE(other.signalRunningInstance());
    // Our own id and rubbish are ignored.
    writePid(path, getpid());
    EXPECT_FALSE(other.signalRunningInstance());
    std::ofstream(path) << "not a number";
    EXPECT_FALSE(other.signalRunningInstance());
}

TEST(InstanceLock, ReleaseRemovesOnlyItsOwnLock)
{
    TempFolder temp;
    std::string path = temp.file("KRT.lock");
    {
        InstanceLock lock(path);
        ASSERT_TRUE(lock.acquire());
        EXPECT_TRUE(std::ifstream(path).good());
    }
    EXPECT_FALSE(std::ifstream(path).good());
    {
        InstanceLock lock(path);
        ASSERT_TRUE(lock.acquire());
        writePid(path, 999999); // another start took the lock meanwhile
    }
    EXPECT_TRUE(std::ifstream(path).good());
}
