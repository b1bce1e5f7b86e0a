/*
 * Exercises the two file classes directly. A MemoryFile hands out its buffer in order until it
 * runs dry. A DiskFile written in one scope is read back in another, and a missing file shows its
 * failure through bOk, size and the return values.
 */
#include "engine/DiskFile.h"
#include "engine/MemoryFile.h"
#include "support/TempFolder.h"
#include <cstring>
#include <gtest/gtest.h>

TEST(FileClasses, MemoryFileReadsWhatIsLeft)
{
    MemoryFile f(5);
    std::memcpy(f.buffer.data(), "hello", 5);
    char out[8] = {};
    EXPECT_EQ(f.read(out, 3), 3);
    EXPECT_EQ(std::string(out, 3), "hel");
    // Only two of the five bytes remain, so a request for eight returns two, and the next read
    // returns 0.
    EXPECT_EQ(f.read(out, 8), 2);
    EXPECT_EQ(std::string(out, 2), "lo");
    EXPECT_EQ(f.read(out, 8), 0);
}

TEST(FileClasses, DiskFileWritesLinesAndReadsBack)
{
    TempFolder temp;
    {
        DiskFile w(temp.file("a.txt"), DiskFile::MODE_WRITE);
        ASSERT_TRUE(w.bOk);
        EXPECT_TRUE(w.writeLine("one"));
        EXPECT_TRUE(w.write("2", 1));
        EXPECT_EQ(w.size, 0);
    }
    DiskFile r(temp.file("a.txt"), DiskFile::MODE_READ);
    ASSERT_TRUE(r.bOk);
    // A file opened for writing reports size 0. Reopened, it holds six bytes: "one", CR LF, then
    // "2".
    EXPECT_EQ(r.size, 6);
    char buf[16];
    EXPECT_EQ(r.read(buf, 16), 6);
    EXPECT_EQ(std::string(buf, 6), "one\r\n2");

    DiskFile missing(temp.file("none"), DiskFile::MODE_READ);
    EXPECT_FALSE(missing.bOk);
    EXPECT_EQ(missing.size, -1);
    EXPECT_EQ(missing.read(buf, 4), -1);
    EXPECT_FALSE(missing.write("x", 1));
}
