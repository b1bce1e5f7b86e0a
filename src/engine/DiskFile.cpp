/*
 * Wraps a C stdio stream for one file, opened either for reading, through the platform's
 * regular-file check that also gives the size and a reason on failure, or for writing with
 * truncation. A failed write sets a flag that is never cleared, so every later write and the final
 * close report it. close releases the stream and clears bOk, and the destructor calls it.
 */
#include "engine/DiskFile.h"
#include "platform/Folders.h"
#include <cstdint>

DiskFile::DiskFile(const std::string& name, int mode)
{
    if (mode == MODE_READ) {
        Folders::FileCheck check;
        stream = Folders::openRegularFile(name, INT32_MAX, check);
        // -1 marks a size that is unknown because nothing was opened.
        size = stream ? static_cast<int32_t>(check.size) : -1;
        openError = check.reason;
    } else if (mode == MODE_WRITE) {
        stream = std::fopen(name.c_str(), "wb");
    }
    bOk = stream != nullptr;
}

DiskFile::~DiskFile() { close(); }

int DiskFile::read(void* buffer, int length)
{
    if (!stream)
        return -1;
    if (length <= 0)
        return 0;
    return static_cast<int>(std::fread(buffer, 1, static_cast<size_t>(length), stream));
}

bool DiskFile::write(const void* data, int length)
{
    if (!stream || length < 0)
        return false;
    if (std::fwrite(data, 1, static_cast<size_t>(length), stream) != static_cast<size_t>(length))
        bWriteFailed = true;
    return !bWriteFailed;
}

bool DiskFile::writeLine(const std::string& text)
{
    if (!stream)
        return false;
    write(text.data(), static_cast<int>(text.size()));
    // The first write's result is not checked here: a failure sets the sticky flag, so this second
    // call returns false too.
    return write("\r\n", 2);
}

bool DiskFile::seek(int32_t offset) { return stream && std::fseek(stream, offset, SEEK_SET) == 0; }

bool DiskFile::flush() { return stream && std::fflush(stream) == 0; }

bool DiskFile::close()
{
    // A second close reports the same write failure state as the first.
    if (!stream)
        return !bWriteFailed;
    bool ok = std::fclose(stream) == 0 && !bWriteFailed;
    stream = nullptr;
    bOk = false;
    return ok;
}
