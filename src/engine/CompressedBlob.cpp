/*
 * Reads and writes the user's data files. encode deflates a record behind a header and a seeded
 * digest; decode checks the digest and the size field, then inflates. After encode, data holds the
 * whole file and save writes it. After decode, data holds only the inflated record. read sorts
 * file-system failures into the LoadResult values.
 */
#include "engine/CompressedBlob.h"
#include "engine/Utilities.h"
#include "platform/Folders.h"
#include <cstring>
#include <zlib.h>

namespace {
constexpr int HEADER = 64;

void putText(uint8_t* field, size_t fieldSize, const std::string& text)
{
    // The field is zeroed and takes at most fieldSize - 1 bytes, so it always ends in a zero: a
    // 20-character version keeps its first 15.
    std::memset(field, 0, fieldSize);
    std::memcpy(field, text.data(), text.size() < fieldSize - 1 ? text.size() : fieldSize - 1);
}

uint32_t readLE32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }
}

uint32_t CompressedBlob::seedFor(const std::string& name, const std::string& version)
{
    // The checksum covers name and version run together, so changing either gives another seed.
    std::string key = name + version;
    return crc32(key.data(), static_cast<int>(key.size()));
}

bool CompressedBlob::encode(const void* record, int32_t recordSize, uint32_t seed, const std::string& version)
{
    if (recordSize <= 0)
        return false;
    // Room for the deflated data even when it grows. A 16384-byte record gets 16384 + 1 + 4 + 11 =
    // 16400 bytes; compress then lowers packedSize to the real length.
    uLongf packedSize = static_cast<uLongf>(recordSize + recordSize / 16384 + recordSize / 4096 + 11);
    std::vector<uint8_t> packed(packedSize);
    if (compress(packed.data(), &packedSize, static_cast<const Bytef*>(record), static_cast<uLong>(recordSize)) != Z_OK)
        return false;
    data.assign(HEADER + 4 + packedSize, 0);
    putText(data.data(), 32, PRODUCT_CODE);
    putText(data.data() + 32, 16, version);
    uint32_t n = static_cast<uint32_t>(recordSize);
    for (int i = 0; i < 4; ++i)
        data[HEADER + i] = static_cast<uint8_t>(n >> (8 * i));
    std::memcpy(data.data() + HEADER + 4, packed.data(), packedSize);
    // The digest covers every byte from offset 64 on, so it comes after the size field and the
    // packed data are in place.
    computeDigest(static_cast<int>(data.size() - HEADER), data.data() + 48, data.data() + HEADER, seed);
    // Size is the whole file's length here, while after decode it is the record's length.
    size = static_cast<int32_t>(data.size());
    return true;
}

bool CompressedBlob::decode(const uint8_t* bytes, int32_t length, uint32_t seed)
{
    if (length <= HEADER)
        return false;
    uint8_t digest[16];
    // The digest is checked before any field of the payload is trusted.
    computeDigest(length - HEADER, digest, bytes + HEADER, seed);
    if (!digestsEqual(digest, bytes + 48) || length < HEADER + 4)
        return false;
    uint32_t recordSize = readLE32(bytes + HEADER);
    // A zero size or one above 64 MiB fails before any memory is reserved.
    if (recordSize == 0 || recordSize > 64u * 1024 * 1024)
        return false;
    std::vector<uint8_t> record(recordSize);
    uLongf outSize = recordSize;
    // Inflation must yield exactly the recorded size; a shorter result counts as failure.
    if (uncompress(record.data(), &outSize, bytes + HEADER + 4, static_cast<uLong>(length - HEADER - 4)) != Z_OK ||
        outSize != recordSize)
        return false;
    data = std::move(record);
    size = static_cast<int32_t>(recordSize);
    return true;
}

bool CompressedBlob::save(const std::string& path) const
{
    // With nothing encoded, nothing is written and the answer is false.
    return !data.empty() && Folders::writeFileAtomically(path, data.data(), data.size());
}

bool CompressedBlob::load(const std::string& path, uint32_t seed)
{
    std::string why;
    return read(path, seed, MAX_FILE_SIZE, why) == LOADED;
}

int64_t CompressedBlob::maxFileSizeFor(int32_t recordSize)
{
    // A negative record size counts as zero.
    return HEADER + 4 + static_cast<int64_t>(compressBound(static_cast<uLong>(recordSize > 0 ? recordSize : 0)));
}

CompressedBlob::LoadResult CompressedBlob::read(const std::string& path, uint32_t seed, int64_t maxSize,
                                                std::string& why)
{
    std::vector<uint8_t> bytes;
    Folders::FileCheck check = Folders::readRegularFile(path, maxSize, bytes);
    why = check.reason;
    switch (check.status) {
    case Folders::FileCheck::OK:
        break;
    case Folders::FileCheck::MISSING:
        return MISSING;
    case Folders::FileCheck::TOO_LARGE:
        // A file over the limit is reported as damaged, not unreadable; any other failed check is
        // unreadable.
        return DAMAGED;
    default:
        return UNREADABLE;
    }
    if (!decode(bytes.data(), static_cast<int32_t>(bytes.size()), seed)) {
        why = "fails its check";
        return DAMAGED;
    }
    return LOADED;
}
