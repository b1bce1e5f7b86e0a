/*
 * Serves data files either loose from disk or from archive files, and writes such archives. In use
 * mode, useWad reads each archive's directory once into the shared directory map. open then
 * returns either the archive file positioned at a raw entry or an inflated in-memory copy of a
 * compressed one. In create mode, every loose file opened is recorded under currentWad, and the
 * destructor writes one archive per recorded archive name, reading and possibly compressing each
 * file again. Static helpers load and save the user's files in the compressed blob format and move
 * damaged ones aside.
 */
#include "engine/FileManager.h"
#include "engine/CompressedBlob.h"
#include "engine/ErrorManager.h"
#include "engine/MemoryFile.h"
#include "engine/Qel.h"
#include "engine/QelRandom.h"
#include "engine/RegisteredClass.h"
#include "engine/Utilities.h"
#include "platform/Folders.h"
#include "platform/MessageBox.h"
#include <cstring>
#include <zlib.h>

const RuntimeClassRecord FileManager::classRecord = registeredClassWithoutFactory<FileManager>("FileManager");

namespace {
// deflate never shrinks data by more than this factor, so a larger ratio in a
// directory record can only be damage.
constexpr int64_t MAX_INFLATION_RATIO = 1032;

int32_t getLE32(const uint8_t* p)
{
    // The low byte comes first, so bytes 01 00 00 00 give 1 and FF FF FF FF gives -1.
    return static_cast<int32_t>(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24);
}

void putLE32(uint8_t* p, int32_t value)
{
    auto v = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<uint8_t>(v >> (8 * i));
}

[[noreturn]] void wadDamaged(const char* function, const std::string& wadName, const std::string& what)
{
    fatalError(function, "Archive '" + wadName + "' is damaged: " + what + ".");
}

// Reads the whole loose file; fatal when it cannot be read completely.
std::vector<uint8_t> readWholeDiskFile(FileManager& manager, const std::string& name)
{
    int32_t size = 0;
    std::unique_ptr<DiskFile> f = manager.openDisk(name, &size);
    std::vector<uint8_t> data(static_cast<size_t>(size));
    // openDisk is fatal on a missing or unopenable file, so f is never null here. Size 0 leaves an
    // empty vector and skips the read.
    if (size > 0 && f->read(data.data(), size) != size)
        fatalError("FileManager::saveSubWad", "File '" + name + "' could not be read.");
    return data;
}
}

FileManager::FileManager() : FileManager(FileManagerSwitches{}) {}

FileManager::FileManager(const FileManagerSwitches& switches)
    : bCreateWad(switches.bCreateWad), bUseWad(switches.bUseWad), bCompressWad(switches.bCompressWad)
{
    qelLog("FileManager::FileManager", "Starting...");
    // Creating records loose files while using serves only archive names, so setting both is
    // fatal.
    qelAssert(!(bCreateWad && bUseWad), "!bUseWad", "FileManager::FileManager");
}

FileManager::~FileManager()
{
    // Archives are written only when recording; in use mode the directory is simply dropped.
    if (!bCreateWad)
        return;
    while (!directory.empty()) {
        // A copy: writing the archive removes the entry that holds the name.
        std::string wadName = directory.begin()->second.wadFile;
        // saveSubWad erases every entry of wadName, including the first one, so each pass shrinks
        // the directory and the loop ends.
        saveSubWad(wadName);
    }
}

const RuntimeClassRecord* FileManager::getClass() const { return &classRecord; }

std::unique_ptr<File> FileManager::open(const std::string& name, int32_t* size)
{
    if (isWadMode())
        return openWad(name, size);
    return openDisk(name, size);
}

std::unique_ptr<DiskFile> FileManager::openDisk(const std::string& name, int32_t* size)
{
    // Fatal on a missing file, so callers never receive null.
    verifyFileDisk(name);
    auto f = std::make_unique<DiskFile>(name, DiskFile::MODE_READ);
    if (!f->bOk)
        fatalError("FileManager::openDisk", "File '" + name + "' " + f->openError + ".");
    if (size)
        *size = f->size;
    // Skipped while packEntry forces disk reads, so writing an archive does not record its own
    // inputs again.
    if (bCreateWad && !bForceDisk)
        recordForWad(name, f->size);
    return f;
}

void FileManager::recordForWad(const std::string& name, int32_t size)
{
    // The first recording wins: a name already present keeps its archive even if currentWad has
    // changed since.
    if (directory.count(name)) {
        qelLog("FileManager::openDisk", "Skipping already existing file '%s' in wad creation.", name.c_str());
        return;
    }
    // Offset 0 and storedSize equal to size are placeholders; saveSubWad computes the real values
    // when it writes.
    directory[name] = WadEntry{name, currentWad, 0, size, size};
}

// An entry is either raw (read straight from the archive file at its offset) or
// a zlib stream of storedSize bytes that inflates to exactly size bytes.
std::unique_ptr<File> FileManager::openWad(const std::string& name, int32_t* size)
{
    const char* F = "FileManager::openWad";
    verifyFileWad(name);
    const WadEntry& entry = directory.at(name);
    // In archive mode bCreateWad is clear, so this disk open records nothing.
    std::unique_ptr<DiskFile> wad = openDisk(entry.wadFile);
    // The sum is taken in 64 bits, so an offset near INT32_MAX plus a stored size cannot overflow
    // before the comparison.
    if (int64_t(entry.offset) + entry.storedSize > wad->size || !wad->seek(entry.offset))
        wadDamaged(F, entry.wadFile, "entry '" + name + "' lies outside the file");
    if (size)
        *size = entry.size;
    // Equal sizes mark a raw entry. The archive, already at the offset, is returned with its size
    // set to the entry's, and reading continues from there.
    if (entry.storedSize == entry.size) {
        wad->size = entry.size;
        return wad;
    }
    std::vector<uint8_t> compressed(static_cast<size_t>(entry.storedSize));
    if (wad->read(compressed.data(), entry.storedSize) != entry.storedSize)
        wadDamaged(F, entry.wadFile, "entry '" + name + "' could not be read");
    // The archive is closed before inflating, so only the compressed bytes and the output buffer
    // are held.
    wad.reset();
    auto memory = std::make_unique<MemoryFile>(entry.size);
    uLongf inflatedSize = static_cast<uLongf>(entry.size);
    int result = uncompress(memory->buffer.data(), &inflatedSize, compressed.data(), static_cast<uLong>(entry.storedSize));
    if (result != Z_OK)
        wadDamaged(F, entry.wadFile, formatString("entry '%s' could not be inflated (zlib error %d)", name.c_str(), result));
    // A stream that inflates to fewer bytes than recorded is damage too. uncompress itself returns
    // an error when the output would not fit.
    if (inflatedSize != static_cast<uLongf>(entry.size))
        wadDamaged(F, entry.wadFile,
                   formatString("entry '%s' inflated to %lu bytes instead of %d", name.c_str(),
                                static_cast<unsigned long>(inflatedSize), entry.size));
    return memory;
}

bool FileManager::exists(const std::string& name) { return isWadMode() ? existsWad(name) : existsDisk(name); }

bool FileManager::existsDisk(const std::string& name) { return fileExists(name); }

// The placeholder that useWad adds for each loaded archive counts too, so an archive's own name
// exists in archive mode.
bool FileManager::existsWad(const std::string& name) { return directory.count(name) != 0; }

void FileManager::verifyFile(const std::string& name)
{
    if (isWadMode())
        verifyFileWad(name);
    else
        verifyFileDisk(name);
}

void FileManager::verifyFileDisk(const std::string& name)
{
    if (!existsDisk(name))
        fatalError("FileManager::verifyFileDisk", "File '" + name + "' does not exist.");
}

void FileManager::verifyFileWad(const std::string& name)
{
    if (!existsWad(name))
        fatalError("FileManager::verifyFileWad", "File '" + name + "' does not exist.");
}

namespace {
std::string inFolder(const std::string& folder, const std::string& name)
{
    // An empty folder gives the bare name, and "saves" and "saves/" both give "saves/name".
    return folder.empty() || folder.back() == '/' ? folder + name : folder + "/" + name;
}

// Size 0 loads at once; a record of another size than the one expected is damage.
CompressedBlob::LoadResult loadBlobChecked(void* buffer, int32_t size, const std::string& path, const std::string& name,
                                           const std::string& version, std::string& why)
{
    if (size == 0)
        return CompressedBlob::LOADED;
    CompressedBlob blob;
    // The seed is derived from the name and version, and the length limit from the expected record
    // size.
    CompressedBlob::LoadResult result =
        blob.read(path, CompressedBlob::seedFor(name, version), CompressedBlob::maxFileSizeFor(size), why);
    if (result != CompressedBlob::LOADED)
        return result;
    if (blob.size != size) {
        why = formatString("holds a record of %d bytes instead of %d", blob.size, size);
        return CompressedBlob::DAMAGED;
    }
    // The copy happens only after every check passes, so on any failure the buffer keeps its
    // previous contents.
    std::memcpy(buffer, blob.data.data(), static_cast<size_t>(size));
    return CompressedBlob::LOADED;
}
}

bool FileManager::saveBlob(const void* data, int32_t size, const std::string& folder, const std::string& name,
                           const std::string& version)
{
    // Nothing is stored: no file is written and success is reported.
    if (size == 0)
        return true;
    CompressedBlob blob;
    // An encoding failure skips the save; either failure returns false.
    return blob.encode(data, size, CompressedBlob::seedFor(name, version), version) &&
           blob.save(inFolder(folder, name));
}

bool FileManager::loadBlob(void* buffer, int32_t size, const std::string& folder, const std::string& name,
                           const std::string& version)
{
    std::string why;
    return loadBlobChecked(buffer, size, inFolder(folder, name), name, version, why) == CompressedBlob::LOADED;
}

FileManager::UserFileState FileManager::loadUserBlob(void* buffer, int32_t size, const std::string& folder,
                                                     const std::string& name, const std::string& version)
{
    std::string path = inFolder(folder, name);
    std::string why;
    switch (loadBlobChecked(buffer, size, path, name, version, why)) {
    case CompressedBlob::LOADED:
        return USER_FILE_LOADED;
    case CompressedBlob::MISSING:
        // A missing file is returned without any report.
        return USER_FILE_MISSING;
    case CompressedBlob::UNREADABLE:
        // An unreadable file stays in place, and the answer tells the owner not to save over it.
        reportUserFile(path, why + "; it is left as it is and will not be saved over");
        return USER_FILE_LEFT_ALONE;
    case CompressedBlob::DAMAGED:
        // DAMAGED leaves the switch and goes on to move the file aside.
        break;
    }
    std::string aside = path + ".damaged";
    // If the rename fails, the damaged file stays where it is. It is then treated like an
    // unreadable one, so defaults are not saved over it.
    if (!Folders::renameFile(path, aside)) {
        reportUserFile(path, why + ", and it could not be moved aside; it is left as it is and will not be saved over");
        return USER_FILE_LEFT_ALONE;
    }
    reportUserFile(path, why + "; it was moved to '" + aside + "' and the defaults are used");
    return USER_FILE_MOVED_ASIDE;
}

void FileManager::reportUserFile(const std::string& path, const std::string& what)
{
    std::string text = "File '" + path + "' " + what + ".";
    qelLog("FileManager::reportUserFile", "WARNING: %s", text.c_str());
    MessageBox::showWarning("Warning", text);
}

void FileManager::useWad(const std::string& wadName)
{
    currentWad = wadName;
    // currentWad is set first because create mode records loose files under it. Nothing is read
    // when creating, when not using archives, or when this name is already in the directory.
    if (bCreateWad || !bUseWad || directory.count(wadName))
        return;
    // Inserted before reading, so the archive's own name counts as loaded and as existing.
    directory[wadName] = WadEntry{wadName, wadName, 0, 0, 0};
    readWadDirectory(wadName);
}

// Archive layout, integers 32-bit little-endian:
//   0  version (2)          4  entry count n
//   8  n directory records of 92 bytes:
//        0 name field (80 bytes, zero-terminated, scrambled)
//       80 offset of the content from the start of the file
//       84 size of the content
//       88 stored size (equal to size when raw, else the zlib stream's length)
//   8 + 92 n  the contents, in directory order
void FileManager::readWadDirectory(const std::string& wadName)
{
    const char* F = "FileManager::useWad";
    int32_t fileSize = 0;
    std::unique_ptr<DiskFile> wad = openDisk(wadName, &fileSize);
    uint8_t header[WAD_HEADER_SIZE];
    // A file shorter than the 8-byte header is damaged before anything else is read.
    if (fileSize < WAD_HEADER_SIZE || wad->read(header, WAD_HEADER_SIZE) != WAD_HEADER_SIZE)
        wadDamaged(F, wadName, "it is shorter than its header");
    int32_t wadVersion = getLE32(header);
    int32_t count = getLE32(header + 4);
    if (wadVersion != WAD_VERSION)
        wadDamaged(F, wadName, formatString("its version is %d, not %d", wadVersion, WAD_VERSION));
    // The check runs in 64 bits. Count 2 needs 8 + 2 × 92 = 192 bytes, so a 100-byte file is
    // damaged; a negative count is damaged too.
    if (count < 0 || WAD_HEADER_SIZE + int64_t(count) * WAD_RECORD_SIZE > fileSize)
        wadDamaged(F, wadName, formatString("its entry count %d does not fit its %d bytes", count, fileSize));
    std::vector<uint8_t> records(static_cast<size_t>(count) * WAD_RECORD_SIZE);
    if (count > 0 && wad->read(records.data(), static_cast<int>(records.size())) != static_cast<int>(records.size()))
        wadDamaged(F, wadName, "its directory could not be read");
    // Directory logging is off only when the engine exists and debugging is locked.
    bool bLog = !qel || !qel->bDebugLocked;
    for (int32_t i = 0; i < count; ++i) {
        const uint8_t* record = records.data() + size_t(i) * WAD_RECORD_SIZE;
        WadEntry entry;
        if (!decodeWadName(record, entry.name))
            wadDamaged(F, wadName, formatString("entry %d has no name terminator", i));
        entry.wadFile = wadName;
        entry.offset = getLE32(record + WAD_NAME_SIZE);
        entry.size = getLE32(record + WAD_NAME_SIZE + 4);
        entry.storedSize = getLE32(record + WAD_NAME_SIZE + 8);
        const char* name = entry.name.c_str();
        // This is the same bound that openWad checks again, so every entry accepted here lies
        // fully inside the file.
        if (entry.offset < 0 || entry.size < 0 || entry.storedSize < 0 ||
            int64_t(entry.offset) + entry.storedSize > fileSize)
            wadDamaged(F, wadName, formatString("entry '%s' lies outside the file", name));
        // Raw content has equal sizes, and compressed content may be at most MAX_INFLATION_RATIO
        // times smaller. Size 1032001 stored in 1000 bytes is damage (1000 × 1032 = 1032000),
        // while 1001 stored bytes pass.
        if (entry.storedSize > entry.size ||
            (entry.storedSize < entry.size && int64_t(entry.storedSize) * MAX_INFLATION_RATIO < entry.size))
            wadDamaged(F, wadName, formatString("entry '%s' has impossible sizes (%d stored for %d bytes)", name,
                                                entry.storedSize, entry.size));
        if (bLog)
            qelLog(F, "%s WAD contents: %s @ %d (%d/%d bytes) %s", wadName.c_str(), name, entry.offset,
                   entry.storedSize, entry.size, entry.storedSize == entry.size ? "OK" : "COMPRESSED");
        // emplace keeps an existing key, so a name already known, from an earlier archive or an
        // archive's placeholder, is not replaced.
        directory.emplace(entry.name, entry);
    }
}

bool FileManager::decodeWadName(const uint8_t field[WAD_NAME_SIZE], std::string& name)
{
    // The key is applied only when the first byte has its top bit set; otherwise the field is read
    // as plain text.
    uint8_t key = (field[0] & 0x80) ? WAD_NAME_KEY : 0;
    name.clear();
    for (int i = 0; i < WAD_NAME_SIZE; ++i) {
        char c = static_cast<char>(field[i] ^ key);
        // The name ends at the first zero after unscrambling; an 80-byte field with no zero makes
        // the call return false.
        if (c == 0)
            return true;
        name += c;
    }
    return false;
}

void FileManager::encodeWadName(const std::string& name, uint8_t field[WAD_NAME_SIZE])
{
    // The filler takes values 0 to 254 and covers the bytes after the name, so the unused part of
    // the field varies between writes.
    for (int i = 0; i < WAD_NAME_SIZE; ++i)
        field[i] = static_cast<uint8_t>(qelRand() % 255);
    // The terminator is copied too; saveSubWad has checked that the name is shorter than the
    // field.
    std::memcpy(field, name.c_str(), name.size() + 1);
    for (int i = 0; i < WAD_NAME_SIZE; ++i)
        field[i] ^= WAD_NAME_KEY;
}

bool FileManager::isCompressionWorthIt(int32_t size, int32_t compressedSize)
{
    // Computed in 64 bits to avoid overflow. For size 1000, at most 949 compressed bytes qualify,
    // since 950 × 100 equals 1000 × 95. The strict test also keeps storedSize below size, which is
    // how readers tell compressed content from raw.
    return int64_t(compressedSize) * 100 < int64_t(size) * 95;
}

// Reads a recorded file from disk and gives the bytes to store for it: the zlib
// stream when compression is on and worth it, else the content itself.
std::vector<uint8_t> FileManager::packEntry(const std::string& name, int32_t& size)
{
    // Forcing disk reads keeps openDisk from recording the file again under currentWad. Otherwise
    // the entries that saveSubWad just erased would return, and the destructor's loop would find
    // them again.
    bool bWasForced = bForceDisk;
    bForceDisk = true;
    std::vector<uint8_t> data = readWholeDiskFile(*this, name);
    bForceDisk = bWasForced;
    size = static_cast<int32_t>(data.size());
    if (!bCompressWad)
        return data;
    // compressBound gives room for any input, so compress does not run out of output space.
    uLongf compressedSize = compressBound(static_cast<uLong>(size));
    std::vector<uint8_t> compressed(compressedSize);
    qelAssert(compress(compressed.data(), &compressedSize, data.data(), static_cast<uLong>(size)) == Z_OK,
              "compress(pCompressed, &compressedSize, uncompressedData, uncompressedSize) == Z_OK",
              "FileManager::saveSubWad");
    // A raw result keeps storedSize equal to size. An empty file always stays raw, since any zlib
    // stream is longer than zero bytes.
    if (!isCompressionWorthIt(size, static_cast<int32_t>(compressedSize))) {
        qelLog("FileManager::saveSubWad", "Compression NOT worth it for file %s", name.c_str());
        return data;
    }
    compressed.resize(compressedSize);
    return compressed;
}

// Writes the contents after room for the directory, then the directory itself,
// so that every file is read and compressed once.
void FileManager::saveSubWad(const std::string& wadName)
{
    const char* F = "FileManager::saveSubWad";
    std::vector<WadEntry> entries;
    // The map iterates in name order, so entries are written sorted by name.
    for (const auto& [name, entry] : directory)
        if (entry.wadFile == wadName)
            entries.push_back(entry);
    // Erased before writing; the destructor relies on this to end its loop.
    std::erase_if(directory, [&](const auto& item) { return item.second.wadFile == wadName; });
    auto count = static_cast<int32_t>(entries.size());
    DiskFile wad(wadName, DiskFile::MODE_WRITE);
    if (!wad.bOk)
        fatalError(F, "Archive '" + wadName + "' could not be created.");
    qelLog(F, "Writing: WAD %s (%d entries).", wadName.c_str(), count);
    // Zeros hold the place of the header and directory until every offset and stored size is
    // known.
    std::vector<uint8_t> head(WAD_HEADER_SIZE + size_t(count) * WAD_RECORD_SIZE, 0);
    putLE32(head.data(), WAD_VERSION);
    putLE32(head.data() + 4, count);
    // Write results are not checked one by one: DiskFile keeps any failure, and close reports it.
    wad.write(head.data(), static_cast<int>(head.size()));
    int64_t offset = static_cast<int64_t>(head.size());
    for (int32_t i = 0; i < count; ++i) {
        const WadEntry& entry = entries[size_t(i)];
        // The name and its terminator must fit in the 80-byte field.
        if (entry.name.size() >= WAD_NAME_SIZE)
            fatalError(F, "File name '" + entry.name + "' is too long for the archive.");
        int32_t size = 0;
        std::vector<uint8_t> content = packEntry(entry.name, size);
        auto storedSize = static_cast<int32_t>(content.size());
        uint8_t* record = head.data() + WAD_HEADER_SIZE + size_t(i) * WAD_RECORD_SIZE;
        encodeWadName(entry.name, record);
        putLE32(record + WAD_NAME_SIZE, static_cast<int32_t>(offset));
        putLE32(record + WAD_NAME_SIZE + 4, size);
        putLE32(record + WAD_NAME_SIZE + 8, storedSize);
        qelLog(F, "Writing: %s (%d bytes).", entry.name.c_str(), size);
        wad.write(content.data(), static_cast<int>(content.size()));
        offset += storedSize;
        // The check follows each entry, so an offset that no longer fits in 32 bits is fatal
        // before the next record would store it.
        if (offset > INT32_MAX)
            fatalError(F, "Archive '" + wadName + "' would be larger than 2 GB.");
    }
    // The filled directory overwrites the zeros at the start. A failed seek shows in bWritten, and
    // any earlier write failure makes close return false.
    bool bWritten = wad.seek(0) && wad.write(head.data(), static_cast<int>(head.size()));
    if (!wad.close() || !bWritten)
        fatalError(F, "Archive '" + wadName + "' could not be written.");
}
