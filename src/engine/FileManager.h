#pragma once
#include "engine/File.h"
#include "engine/RuntimeClassRecord.h"
#include <memory>
#include <string>

// Serves the program's data files by relative path, from disk or the archive.
class FileManager {
public:
    FileManager();
    virtual ~FileManager();
    virtual const RuntimeClassRecord* getClass() const;

    std::unique_ptr<File> open(const std::string& name, int32_t* size = nullptr);
    std::unique_ptr<File> openDisk(const std::string& name, int32_t* size = nullptr);
    bool exists(const std::string& name);
    bool existsDisk(const std::string& name);
    void verifyFile(const std::string& name);
    void verifyFileDisk(const std::string& name);

    static const RuntimeClassRecord classRecord;

    bool bForceDisk = false;
};
