#pragma once
#include "engine/File.h"
#include <cstdio>
#include <string>

// A file on disk. Mode 1 reads (size known), mode 2 writes (truncating).
// Reading opens regular files only; openError says why another did not open.
class DiskFile : public File {
public:
    enum { MODE_READ = 1, MODE_WRITE = 2 };

    DiskFile(const std::string& name, int mode);
    ~DiskFile() override;
    int read(void* buffer, int length) override;
    // Both return false when the file is not open or the write failed.
    bool write(const void* data, int length);
    bool writeLine(const std::string& text);
    bool seek(int32_t offset);
    bool flush();
    // Closes the file; false when anything written could not be stored.
    bool close();

    bool bOk = false;
    std::string openError;

private:
    FILE* stream = nullptr;
    bool bWriteFailed = false;
};
