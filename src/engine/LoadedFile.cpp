/*
 * Reads a named file whole into data through the file manager; an empty name leaves it empty, and
 * a read shorter than the reported size is fatal.
 */
#include "engine/LoadedFile.h"
#include "engine/ErrorManager.h"
#include "engine/FileManager.h"
#include "engine/Qel.h"

LoadedFile::LoadedFile(const std::string& name)
{
    if (name.empty())
        return;
    int32_t fileSize = 0;
    auto f = qel->pFileManager->open(name, &fileSize);
    data.resize(fileSize > 0 ? static_cast<size_t>(fileSize) : 0);
    int got = fileSize > 0 ? f->read(data.data(), fileSize) : 0;
    if (got != fileSize)
        fatalError("LoadedFile::LoadedFile", "File '" + name + "' could not be read.");
    size = fileSize;
}
