/*
 * Serializes values into and out of a byte buffer: each do-method writes when bWriting is set and
 * reads otherwise, so one serialize routine serves both directions. Every byte access passes
 * readSpan or writeSpan, which bound it by length and cursor; the first failure is kept in
 * errorText and turns later accesses into no-ops until clear, with reads yielding zero or empty
 * values. Bits share bytes opened by nextBit, integers take a fixed little-endian or a compact
 * form, and class, object and resource references are looked up on reading and fail the packet
 * when unknown.
 */
#include "engine/Packet.h"
#include "engine/ErrorManager.h"
#include "engine/NetRole.h"
#include "engine/Qel.h"
#include "engine/ResourceManager.h"
#include "engine/RuntimeClassManager.h"
#include <algorithm>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstring>

namespace {

// The single-precision value of a double; beyond the float range it is the
// infinity of that sign (the plain conversion is undefined there).
float toSingle(double value)
{
    if (value > FLT_MAX)
        return INFINITY;
    if (value < -FLT_MAX)
        return -INFINITY;
    return static_cast<float>(value);
}

// Example: value 0x12345678 with bytes 2 stores 0x78 then 0x56; the higher bytes are dropped.
void storeLE(uint8_t* out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out[i] = static_cast<uint8_t>(value >> (8 * i));
}

uint32_t loadLE(const uint8_t* in, int bytes)
{
    uint32_t value = 0;
    for (int i = 0; i < bytes; ++i)
        value |= uint32_t(in[i]) << (8 * i);
    return value;
}

}

Packet::Packet(int flags, int capacity) : flags(flags)
{
    // A negative capacity selects DEFAULT_CAPACITY; zero gives an empty buffer, as the failure
    // packet of extract uses.
    this->capacity = capacity < 0 ? DEFAULT_CAPACITY : capacity;
    // A new packet writes, and writeSpan bounds the cursor by length, so length starts at the full
    // capacity.
    length = this->capacity;
    // Left uncleared: only written bytes are ever read or sent (a writing
    // packet's length is its cursor, a reading one holds what was copied in),
    // and clearing the default capacity would touch 256 KB for every packet.
    buffer = std::make_unique_for_overwrite<uint8_t[]>(static_cast<size_t>(this->capacity));
}

Packet::~Packet() = default;

void Packet::rewindToRead()
{
    // The written bytes, up to the cursor, become the readable length, and any half-used bit byte
    // is closed so the first bit read opens a fresh one.
    qelAssert(bWriting, "bWriting", "Packet::rewindToRead");
    length = cursor;
    cursor = 0;
    clearBits();
    bWriting = false;
}

// Returns to an empty writing packet and forgets the error, so a failed packet can be reused; the
// buffer's bytes are left as they were.
void Packet::clear()
{
    cursor = 0;
    length = capacity;
    clearBits();
    bWriting = true;
    errorText = nullptr;
}

void Packet::fail(const char* reason)
{
    // Only the first reason is kept, so errorText names the failure that started the chain.
    if (!errorText)
        errorText = reason;
}

void Packet::clearBits()
{
    // bitMask 0 means no bit byte is open, which nextBit answers by opening one at the cursor.
    bitByte = -1;
    bitMask = 0;
    bitIndex = 0;
}

// While writing, length equals the capacity, so one test bounds both directions.
const uint8_t* Packet::readSpan(int n)
{
    // Once failed, every span request returns null, so later reads and writes do nothing.
    if (errorText)
        return nullptr;
    // Written as n > length - cursor rather than cursor + n > length so that a large n cannot
    // overflow; a negative n fails too.
    if (n < 0 || n > length - cursor) {
        fail("read past the end of the data");
        return nullptr;
    }
    const uint8_t* at = buffer.get() + cursor;
    cursor += n;
    return at;
}

uint8_t* Packet::writeSpan(int n)
{
    if (errorText)
        return nullptr;
    if (n < 0 || n > length - cursor) {
        fail("write past the capacity");
        return nullptr;
    }
    uint8_t* at = buffer.get() + cursor;
    cursor += n;
    return at;
}

void Packet::copyHeader(Packet& destination, const Packet& source)
{
    // Only the direction and header fields are copied, not the bytes, cursor or error.
    destination.bWriting = source.bWriting;
    destination.address = source.address;
    destination.time = source.time;
    destination.sequence = source.sequence;
    destination.bHeaderFlag = source.bHeaderFlag;
}

std::unique_ptr<Packet> Packet::extract(int n)
{
    // Example: extract(10) on a reading packet with 20 bytes and cursor 4 copies bytes 4 to 13 and
    // leaves the cursor at 14.
    const uint8_t* from = n >= 0 && n <= remaining() ? readSpan(n) : nullptr;
    // The caller still gets a packet: empty, with the header copied and its own error set, so
    // reading from it fails at once.
    if (!from) {
        fail("extract past the end of the data");
        auto empty = std::make_unique<Packet>(flags, 0);
        copyHeader(*empty, *this);
        empty->fail("extract past the end of the data");
        return empty;
    }
    // The part is built with capacity n, so its length is n; copyHeader then gives it the source's
    // direction, and a reading source yields a part that reads exactly the copied bytes.
    auto part = std::make_unique<Packet>(flags, n);
    std::copy_n(from, n, part->buffer.get());
    copyHeader(*part, *this);
    return part;
}

std::unique_ptr<Packet> Packet::concatenate(const Packet& other, int offset, int n) const
{
    int mine = getLength();
    // Checks the range end without computing offset + n; example: with other 10 bytes long, offset
    // 6 and n 4 is inside, n 5 is not.
    bool bInside = n >= 0 && offset >= 0 && offset <= other.getLength() - n;
    auto joined = std::make_unique<Packet>(flags, bInside ? mine + n : mine);
    std::copy_n(buffer.get(), mine, joined->buffer.get());
    joined->cursor = mine;
    copyHeader(*joined, *this);
    // Out of range, the result keeps only this packet's bytes and carries an error.
    if (!bInside)
        joined->fail("concatenate past the end of the data");
    else {
        std::copy_n(other.buffer.get() + offset, n, joined->buffer.get() + mine);
        joined->cursor += n;
    }
    return joined;
}

void Packet::appendTo(Packet& destination) const
{
    // An empty destination takes this packet's header and is reset to writing at full capacity; a
    // destination with content keeps its own header.
    if (destination.getLength() == 0) {
        copyHeader(destination, *this);
        destination.bWriting = true;
        destination.length = destination.capacity;
        destination.clearBits();
    }
    int n = getLength();
    // If the bytes don't fit, writeSpan fails the destination and nothing is copied.
    if (uint8_t* to = destination.writeSpan(n))
        std::copy_n(buffer.get(), n, to);
}

void Packet::doBytes(void* data, int n)
{
    // A zero count touches nothing, not even on a failed packet.
    if (n == 0)
        return;
    if (bWriting) {
        if (uint8_t* to = writeSpan(n))
            std::memcpy(to, data, static_cast<size_t>(n));
        return;
    }
    // A failed read zeroes the target, so the caller gets zeros rather than whatever it held.
    if (const uint8_t* from = readSpan(n))
        std::memcpy(data, from, static_cast<size_t>(n));
    else if (n > 0)
        std::memset(data, 0, static_cast<size_t>(n));
}

// 4 bytes, little-endian.
void Packet::doInt32(uint32_t& value)
{
    if (bWriting) {
        if (uint8_t* to = writeSpan(4))
            storeLE(to, value, 4);
        return;
    }
    const uint8_t* from = readSpan(4);
    // A failed read yields 0.
    value = from ? loadLE(from, 4) : 0;
}

void Packet::doInt32(int32_t& value)
{
    // The signed form travels as the same bit pattern; -1 is sent as ff ff ff ff.
    uint32_t raw = static_cast<uint32_t>(value);
    doInt32(raw);
    value = static_cast<int32_t>(raw);
}

// Compact form: the first byte holds the low firstBits bits of the value, the
// flags above them and in bit 7 "another byte follows"; every further byte holds
// the next 7 bits, least significant first, with the same bit 7.
void Packet::writeCompact(uint32_t value, int firstBits, uint8_t firstFlags)
{
    // The whole encoding is built here first and reserved with one writeSpan, so a capacity
    // failure writes none of it.
    uint8_t bytes[MAX_COMPACT_BYTES];
    uint32_t rest = value >> firstBits;
    // Example with firstBits 7: 300 becomes 0xAC 0x02, its low 7 bits 0x2C with bit 7 set, then
    // 300 >> 7 = 2 with bit 7 clear.
    bytes[0] = static_cast<uint8_t>((value & ((1u << firstBits) - 1)) | firstFlags | (rest ? 0x80 : 0));
    int n = 1;
    while (rest) {
        uint8_t group = rest & 0x7F;
        rest >>= 7;
        bytes[n++] = static_cast<uint8_t>(group | (rest ? 0x80 : 0));
    }
    if (uint8_t* to = writeSpan(n))
        std::copy_n(bytes, n, to);
}

bool Packet::readCompact(uint32_t& value, int firstBits, uint8_t& first)
{
    // Zeroed first so any failure leaves value at 0.
    value = 0;
    const uint8_t* at = readSpan(1);
    if (!at)
        return false;
    first = *at;
    // Summed in 64 bits so that a last group shifted past bit 31 is still seen and rejected by the
    // range test below.
    uint64_t sum = first & ((1u << firstBits) - 1);
    int shift = firstBits;
    for (uint8_t byte = first; byte & 0x80; shift += 7) {
        // shift counts the value bits gathered so far; this stops before reading a byte beyond
        // MAX_COMPACT_BYTES in all.
        if (shift >= firstBits + 7 * (MAX_COMPACT_BYTES - 1)) {
            fail("compact integer longer than 5 bytes");
            return false;
        }
        if (!(at = readSpan(1)))
            return false;
        byte = *at;
        sum |= uint64_t(byte & 0x7F) << shift;
    }
    // Only values up to INT32_MAX are accepted, so callers can store the result in an int and
    // doInt can negate it.
    if (sum > 0x7FFFFFFF) {
        fail("compact integer out of range");
        return false;
    }
    value = static_cast<uint32_t>(sum);
    return true;
}

void Packet::doUInt(int& value)
{
    if (bWriting) {
        // A negative value has no unsigned compact form; the packet fails and nothing is written.
        if (value < 0)
            fail("negative value for a compact unsigned integer");
        else
            writeCompact(static_cast<uint32_t>(value), 7, 0);
        return;
    }
    uint32_t read;
    uint8_t first;
    // A failed read leaves read at 0, so value becomes 0.
    readCompact(read, 7, first);
    value = static_cast<int>(read);
}

void Packet::doInt(int& value)
{
    if (bWriting) {
        // INT32_MIN is refused because its magnitude is not an int and negating it would overflow.
        if (value == INT32_MIN)
            fail("-2147483648 has no compact signed form");
        else
            writeCompact(static_cast<uint32_t>(value < 0 ? -value : value), 6, value < 0 ? 0x40 : 0);
        return;
    }
    uint32_t magnitude;
    uint8_t first = 0;
    readCompact(magnitude, 6, first);
    value = (first & 0x40) ? -static_cast<int>(magnitude) : static_cast<int>(magnitude);
}

// A bit byte opens at the cursor when none is open or all 8 bits are used;
// its bits are used from bit 0 up.
uint8_t* Packet::nextBit()
{
    // A mask of 0x80 means all 8 bits of the open byte are used; otherwise the mask moves up one
    // bit in the same byte, even if other data was written at the cursor since.
    if (bitMask != 0 && bitMask != 0x80) {
        bitMask = static_cast<uint8_t>(bitMask << 1);
        ++bitIndex;
        // A failed packet yields no bit even inside an open byte.
        return errorText ? nullptr : buffer.get() + bitByte;
    }
    uint8_t* at = bWriting ? writeSpan(1) : const_cast<uint8_t*>(readSpan(1));
    if (!at)
        return nullptr;
    // A new written bit byte starts at zero because doBit only ever sets bits in it.
    if (bWriting)
        *at = 0;
    bitByte = static_cast<int>(at - buffer.get());
    bitMask = 1;
    bitIndex = 0;
    return at;
}

void Packet::doBit(int bitNumber, uint8_t& byte)
{
    qelAssert(bitNumber >= 0 && bitNumber < 8, "bitNumber>=0 && bitNumber<8", "Packet::doBit");
    uint8_t* bits = nextBit();
    // bitNumber picks which bit of byte is transferred, not where it goes in the packet; the
    // position comes from nextBit.
    uint8_t wanted = static_cast<uint8_t>(1 << bitNumber);
    if (bWriting) {
        if (bits && (byte & wanted))
            *bits |= bitMask;
        return;
    }
    // With no byte available the bit is cleared, so a failed read yields a clear bit.
    if (bits && (*bits & bitMask))
        byte |= wanted;
    else
        byte &= static_cast<uint8_t>(~wanted);
}

void Packet::doBool(bool& flag)
{
    uint8_t byte = flag ? 1 : 0;
    doBit(0, byte);
    flag = (byte & 1) != 0;
}

// sign << 15 | (biased exponent - 112) << 10 | top 10 mantissa bits; 0 is 0x0000.
// The clamping keeps every non-zero value within the five exponent bits.
uint16_t Packet::floatToHalf(float value)
{
    // NaN is sent as 0.
    if (std::isnan(value))
        value = 0.0f;
    // Non-zero values smaller than FLOAT16_MIN are raised to it rather than flushed, since 0x0000
    // means zero; infinities are clamped to FLOAT16_MAX of their sign.
    if (value > 0.0f)
        value = std::clamp(value, FLOAT16_MIN, FLOAT16_MAX);
    else if (value < 0.0f)
        value = std::clamp(value, -FLOAT16_MAX, -FLOAT16_MIN);
    else
        return 0;
    uint32_t bits = std::bit_cast<uint32_t>(value);
    uint32_t sign = bits >> 31;
    uint32_t exponent = ((bits >> 23) & 0xFF) - 112;
    // The mantissa is truncated to its top 10 bits, not rounded; 1.0f has biased exponent 127,
    // giving 15 << 10 = 0x3C00.
    uint32_t mantissa = (bits >> 13) & 0x3FF;
    return static_cast<uint16_t>(sign << 15 | exponent << 10 | mantissa);
}

float Packet::halfToFloat(uint16_t word)
{
    if (word == 0)
        return 0.0f;
    // The exponent field plus 112 becomes the float's biased exponent, between 112 and 143, so
    // every non-zero word decodes to a normal float, never NaN or infinity; 0x3C00 gives 1.0f.
    uint32_t bits = uint32_t(word & 0x8000) << 16 | (((word >> 10) & 0x1F) + 112u) << 23 | uint32_t(word & 0x3FF) << 13;
    return std::bit_cast<float>(bits);
}

void Packet::doFloat16(float& value)
{
    if (bWriting) {
        if (uint8_t* to = writeSpan(2))
            storeLE(to, floatToHalf(value), 2);
        return;
    }
    const uint8_t* from = readSpan(2);
    // A failed read gives 0.
    value = from ? halfToFloat(static_cast<uint16_t>(loadLE(from, 2))) : 0.0f;
}

void Packet::doVector16(Vector3& vector)
{
    doFloat16(vector.x);
    doFloat16(vector.y);
    doFloat16(vector.z);
}

void Packet::doVector2D16(Vector3& vector)
{
    doFloat16(vector.x);
    doFloat16(vector.y);
    // z is set to 0 in both directions, so writing also clears the caller's z.
    vector.z = 0.0f;
}

void Packet::doDouble32(double& value)
{
    // The double travels as a 4-byte float and loses precision; toSingle turns out-of-range values
    // into infinity before the cast.
    float single = bWriting ? toSingle(value) : 0.0f;
    uint32_t raw = std::bit_cast<uint32_t>(single);
    doInt32(raw);
    single = std::bit_cast<float>(raw);
    // A read infinity or NaN fails the packet and becomes 0, so a value written beyond the float
    // range fails at the reader.
    if (!bWriting && !std::isfinite(single)) {
        fail("not a finite number");
        single = 0.0f;
    }
    value = single;
}

void Packet::doDouble16(double& value)
{
    // Goes through toSingle and then the half-float clamping, so a value beyond FLOAT16_MAX is
    // read back as FLOAT16_MAX of its sign.
    float single = bWriting ? toSingle(value) : 0.0f;
    doFloat16(single);
    value = single;
}

// The address as a 32-bit value with its first octet most significant, then
// the port; both little-endian, 6 bytes.
void Packet::doNetAddress(NetAddress& address)
{
    uint32_t ip = address.getIP();
    uint8_t port[2] = {static_cast<uint8_t>(address.getPort()), static_cast<uint8_t>(address.getPort() >> 8)};
    doInt32(ip);
    doBytes(port, 2);
    // Both parts are read into locals first, and the address is only built when the packet has no
    // error, so a failed read gives a default NetAddress.
    if (!bWriting)
        address = hasError() ? NetAddress() : NetAddress::fromIpAndPort(ip, static_cast<uint16_t>(port[0] | port[1] << 8));
}

// Compact length, then the bytes each combined with TEXT_MIX; no terminator.
// A text read back ends at its first zero byte.
void Packet::doUString(std::string& text, int maxLength)
{
    if (bWriting) {
        int count = static_cast<int>(text.size());
        qelAssert(count < BUFFERSIZE, "length<BUFFERSIZE", "Packet::doUString");
        doUInt(count);
        // If the bytes don't fit, the count stays written and the packet fails.
        uint8_t* to = writeSpan(count);
        for (int i = 0; to && i < count; ++i)
            to[i] = static_cast<uint8_t>(text[i]) ^ TEXT_MIX;
        return;
    }
    int count = 0;
    doUInt(count);
    text.clear();
    // These checks keep count below BUFFERSIZE for the plain array; once failed, readSpan returns
    // null, no bytes are consumed and text stays empty. A negative maxLength sets no limit of its
    // own.
    if (count >= BUFFERSIZE)
        fail("text longer than the buffer");
    else if (maxLength >= 0 && count > maxLength)
        fail("text longer than allowed");
    const uint8_t* from = readSpan(count);
    if (!from)
        return;
    char plain[BUFFERSIZE];
    int kept = 0;
    // The whole count has been consumed, but decoding stops at the first byte that decodes to
    // zero; example: count 5 with the third byte decoding to 0 gives a two-character text.
    while (kept < count && (plain[kept] = static_cast<char>(from[kept] ^ TEXT_MIX)) != 0)
        ++kept;
    text.assign(plain, static_cast<size_t>(kept));
}

void Packet::doHeader()
{
    // The flag takes one bit of a bit byte, which later bit fields can share.
    doUInt(sequence);
    doBool(bHeaderFlag);
}

void Packet::doClassID(const RuntimeClassRecord*& record, const RuntimeClassRecord& kind)
{
    const RuntimeClassManager& classes = RuntimeClassManager::getInstance();
    // The reader decodes by its own isSelfDescribing, so writer and reader need the same setting:
    // a 4-byte class id, or a compact class index.
    if (isSelfDescribing()) {
        uint32_t id = bWriting ? record->id : 0;
        doInt32(id);
        if (!bWriting)
            record = classes.findById(id);
    } else {
        int index = bWriting ? record->index : 0;
        if (bWriting)
            qelAssert(index >= 0, "_class->index>=0", "Packet::doClassID");
        doUInt(index);
        if (!bWriting)
            record = classes.findByIndex(index);
    }
    if (bWriting)
        return;
    // A read class is accepted only if it is known, derives from kind and has a factory; otherwise
    // record becomes null and the packet fails.
    if (hasError() || !record || !record->isKindOf(&kind) || !record->hasFactory()) {
        fail("class number of no class that can be made here");
        record = nullptr;
    }
}

bool Packet::doPointer2(QelBase*& object)
{
    if (bWriting) {
        // An object that has already left the role (destroyed, waiting for
        // its parent to delete it) is no object to the readers.
        int id = object ? std::max(object->objectUID, 0) : 0;
        doUInt(id);
        // True when a non-null reference was written.
        return id != 0;
    }
    int id = 0;
    doUInt(id);
    object = nullptr;
    // Id 0 is the null reference and no error; any other id must name an object registered with
    // the current role, and without a current role it fails too.
    if (id == 0)
        return false;
    NetRole* role = theRole();
    object = role ? role->findObject(id) : nullptr;
    if (!object)
        fail("object id of no registered object");
    return object != nullptr;
}

void Packet::doResourcePointer2(QelBase*& resource)
{
    // Resources travel by name, the empty name standing for null.
    ResourceManager* resources = qel ? qel->pResourceManager.get() : nullptr;
    std::string name;
    if (bWriting) {
        if (resource)
            name = resources ? resources->getName(resource) : std::string();
        qelAssert(!resource || !name.empty(), "!name.empty()", "Packet::doResourcePointer2");
        doUString(name);
        return;
    }
    doUString(name);
    resource = name.empty() || !resources ? nullptr : resources->find(name, false);
    // A non-empty name that finds nothing, or that arrives with no resource manager, fails the
    // packet; an empty name reads as null.
    if (!name.empty() && !resource)
        fail("name of no resource");
}
