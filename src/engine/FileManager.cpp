#include "engine/FileManager.h"
#include "engine/DiskFile.h"
#include "engine/ErrorManager.h"
#include "engine/Qel.h"
#include "engine/RegisteredClass.h"
#include "engine/Utilities.h"

const RuntimeClassRecord FileManager::classRecord = registeredClassWithoutFactory<FileManager>("FileManager");

FileManager::FileManager() { qelLog("FileManager::FileManager", "Starting..."); }

FileManager::~FileManager() = default;

const RuntimeClassRecord* FileManager::getClass() const { return &classRecord; }

std::unique_ptr<File> FileManager::open(const std::string& name, int32_t* size) { return openDisk(name, size); }

std::unique_ptr<File> FileManager::openDisk(const std::string& name, int32_t* size)
{
    verifyFileDisk(name);
    auto f = std::make_unique<DiskFile>(name, DiskFile::MODE_READ);
    qelAssert(f->bOk, "f->bOk", "FileManager::openDisk");
    if (size)
        *size = f->size;
    return f;
}

bool FileManager::exists(const std::string& name) { return existsDisk(name); }

bool FileManager::existsDisk(const std::string& name) { return fileExists(name); }

void FileManager::verifyFile(const std::string& name) { verifyFileDisk(name); }

void FileManager::verifyFileDisk(const std::string& name)
{
    if (!existsDisk(name))
        fatalError("FileManager::verifyFileDisk", "File '" + name + "' does not exist.");
}
