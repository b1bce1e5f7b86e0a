#pragma once
#include "engine/DiskFile.h"
#include "engine/File.h"
#include "engine/RuntimeClassRecord.h"
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

// One file known to the manager: where its content lies in which archive.
struct WadEntry {
    std::string name;
    std::string wadFile;
    int32_t offset = 0;
    int32_t size = 0;
    // Equal to size for raw content, the zlib stream's length when compressed.
    int32_t storedSize = 0;
};

// The three switches of a file manager, fixed when it is built.
struct FileManagerSwitches {
    // Record every loose file opened and write archives of them at the end.
    bool bCreateWad = false;
    // Serve files from the loaded archives.
    bool bUseWad = true;
    // Compress entries when writing archives.
    bool bCompressWad = false;
};

// Serves the program's data files by relative path, from disk or the archive.
// In archive mode (bUseWad set, bForceDisk clear) only names from the loaded
// archives exist; loose files are invisible until bForceDisk is set.
class FileManager {
public:
    static constexpr int32_t WAD_VERSION = 2;
    static constexpr int WAD_HEADER_SIZE = 8;
    static constexpr int WAD_NAME_SIZE = 80;
    static constexpr int WAD_RECORD_SIZE = 92;
    // Combined with every byte of a name field; its top bit marks a scrambled name.
    static constexpr uint8_t WAD_NAME_KEY = 0xA7;

    FileManager();
    explicit FileManager(const FileManagerSwitches& switches);
    virtual ~FileManager();
    virtual const RuntimeClassRecord* getClass() const;

    std::unique_ptr<File> open(const std::string& name, int32_t* size = nullptr);
    std::unique_ptr<DiskFile> openDisk(const std::string& name, int32_t* size = nullptr);
    std::unique_ptr<File> openWad(const std::string& name, int32_t* size = nullptr);
    bool exists(const std::string& name);
    bool existsDisk(const std::string& name);
    bool existsWad(const std::string& name);
    void verifyFile(const std::string& name);
    void verifyFileDisk(const std::string& name);
    void verifyFileWad(const std::string& name);

    void useWad(const std::string& wadName);

    // The user's data files in the compressed data file format (CompressedBlob),
    // always on disk as folder/name. Saving writes nothing for size 0 and
    // answers false when the file could not be written. Loading answers true at
    // once for size 0, and false, leaving the buffer as it was, when the file is
    // missing, damaged, of another name or version, or of another record size.
    static bool saveBlob(const void* data, int32_t size, const std::string& folder, const std::string& name,
                         const std::string& version);
    static bool loadBlob(void* buffer, int32_t size, const std::string& folder, const std::string& name,
                         const std::string& version);
    // What loading one of the user's data files found.
    enum UserFileState { USER_FILE_LOADED, USER_FILE_MISSING, USER_FILE_MOVED_ASIDE, USER_FILE_LEFT_ALONE };
    // loadBlob for the user's own files, which must never be lost: a file that
    // fails its check (or is far too long) is moved aside to name + ".damaged",
    // replacing an older copy, so that the defaults can be written in its
    // place; one that cannot be read (no permission, a directory) is left
    // alone, and its owner must not save over it. Either is logged with the
    // file's name and the reason, and told to the player.
    static UserFileState loadUserBlob(void* buffer, int32_t size, const std::string& folder, const std::string& name,
                                      const std::string& version);
    // The log line and, outside headless runs, a message box about a user file.
    static void reportUserFile(const std::string& path, const std::string& what);
    void saveSubWad(const std::string& wadName);

    // Unscrambles a name field when its first byte has the top bit set; the name
    // ends at the first zero. False when the field holds no zero.
    static bool decodeWadName(const uint8_t field[WAD_NAME_SIZE], std::string& name);
    // Random filler, then the name and its zero, scrambled. The name must be
    // shorter than the field.
    static void encodeWadName(const std::string& name, uint8_t field[WAD_NAME_SIZE]);
    // An entry is stored compressed only when that saves at least 5 %.
    static bool isCompressionWorthIt(int32_t size, int32_t compressedSize);

    static const RuntimeClassRecord classRecord;

    bool bForceDisk = false;
    bool bCreateWad = false;
    std::map<std::string, WadEntry> directory;
    std::string currentWad;
    bool bUseWad = true;
    bool bCompressWad = false;

private:
    bool isWadMode() const { return bUseWad && !bForceDisk; }
    void recordForWad(const std::string& name, int32_t size);
    void readWadDirectory(const std::string& wadName);
    std::vector<uint8_t> packEntry(const std::string& name, int32_t& size);
};
