#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The file format of the user's data files (settings, profiles):
//
//   offset  size  field
//   0       32    product code "KRT", zero-terminated, zero-padded
//   32      16    version text, zero-terminated, zero-padded
//   48      16    MD5 of the 4-byte seed (little endian) and every byte from offset 64 on
//   64      4     size of the uncompressed record (little endian)
//   68      ...   the record, zlib-compressed
//
// The seed comes from the file's name and the version text, so a file copied to
// another name or written by another version does not load.
class CompressedBlob {
public:
    // Files longer than this are never read.
    static constexpr int64_t MAX_FILE_SIZE = 256 * 1024 * 1024;
    enum LoadResult { LOADED, MISSING, UNREADABLE, DAMAGED };
    // The longest file that can hold a record of that size.
    static int64_t maxFileSizeFor(int32_t recordSize);

    static uint32_t seedFor(const std::string& name, const std::string& version);

    bool encode(const void* record, int32_t size, uint32_t seed, const std::string& version);
    // Checks the digest, the size field and the inflated length.
    bool decode(const uint8_t* bytes, int32_t length, uint32_t seed);
    // Writes through a temporary file renamed into place; false on failure.
    bool save(const std::string& path) const;
    bool load(const std::string& path, uint32_t seed);
    // Reads and decodes a regular file of at most maxSize bytes; why tells what
    // kept it from loading ("is a directory", "fails its check").
    LoadResult read(const std::string& path, uint32_t seed, int64_t maxSize, std::string& why);

    std::vector<uint8_t> data;
    int32_t size = 0;
};
