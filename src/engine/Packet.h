#pragma once
#include "engine/ObjectPointer.h"
#include "engine/QelBase.h"
#include "engine/Vector3.h"
#include "net/NetAddress.h"
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

// The one serialisation buffer: network messages, replication commands, remote
// calls, object state, recordings and saved games all go through it. The same
// object writes and reads: each do... operation stores the caller's variable
// while writing and loads it while reading, so one function serialises a class
// in both directions. Multi-byte values are little-endian.
//
// Every read and write is checked against the buffer. Reading past the end of
// the data, writing past the capacity or meeting a malformed value sets a sticky
// error: from then on reads give zeros and writes store nothing, and the caller
// checks hasError() once per message (a bad message is dropped, a bad file
// rejected). Only mistakes of the program's own writers are fatal.
class Packet : public QelBase {
public:
    enum PacketFlags {
        PACKET_NETWORK = 1,
        PACKET_SAVE = 2,
        // Class references travel as 32-bit ids and object data ends with a marker.
        PACKET_SELF_DESCRIBING = 4,
    };
    static constexpr int DEFAULT_CAPACITY = 0x40000;
    // Texts are shorter than this.
    static constexpr int BUFFERSIZE = 1024;
    // A compact integer takes at most this many bytes.
    static constexpr int MAX_COMPACT_BYTES = 5;
    // Every text byte is combined with this by exclusive or.
    static constexpr uint8_t TEXT_MIX = 0xA7;
    // The limits of the 16-bit float, in either sign.
    static constexpr float FLOAT16_MIN = 0.000031f;
    static constexpr float FLOAT16_MAX = 130000.0f;

    // A negative capacity gives DEFAULT_CAPACITY. A new packet is writing.
    Packet(int flags, int capacity);
    ~Packet() override;

    // Switches a writing packet to reading what was written.
    void rewindToRead();
    // Empties the packet for reuse and starts writing.
    void clear();
    int getLength() const { return bWriting ? cursor : length; }
    int remaining() const { return length - cursor; }
    int getCapacity() const { return capacity; }
    const uint8_t* getData() const { return buffer.get(); }
    bool isNetwork() const { return (flags & PACKET_NETWORK) != 0; }
    bool isSave() const { return (flags & PACKET_SAVE) != 0; }
    bool isSelfDescribing() const { return (flags & PACKET_SELF_DESCRIBING) != 0; }

    bool hasError() const { return errorText != nullptr; }
    // What went wrong first, or null.
    const char* getError() const { return errorText; }
    // Rejects the packet's data; the first reason is kept.
    void fail(const char* reason);

    static void copyHeader(Packet& destination, const Packet& source);
    // The next n bytes as a packet of their own; this packet's cursor moves past them.
    std::unique_ptr<Packet> extract(int n);
    // This packet's data followed by n bytes of the other's data from offset.
    std::unique_ptr<Packet> concatenate(const Packet& other, int offset, int n) const;
    // Appends all of this packet's data at the destination's cursor; an empty
    // destination first takes this packet's header and starts writing.
    void appendTo(Packet& destination) const;

    void doBytes(void* data, int n);
    void doInt32(int32_t& value);
    void doInt32(uint32_t& value);
    // Compact unsigned, 0 to 2147483647.
    void doUInt(int& value);
    // Compact signed, -2147483647 to 2147483647.
    void doInt(int& value);
    void doBit(int bitNumber, uint8_t& byte);
    void doBool(bool& flag);
    void doFloat16(float& value);
    void doVector16(Vector3& vector);
    // x and y only; z becomes 0 on both sides.
    void doVector2D16(Vector3& vector);
    // The writer's value becomes the single-precision value the readers get.
    void doDouble32(double& value);
    // Both sides keep the single-precision value that was passed on.
    void doDouble16(double& value);
    void doNetAddress(NetAddress& address);
    // maxLength -1: no limit beyond BUFFERSIZE.
    void doUString(std::string& text, int maxLength = -1);
    void doHeader();

    // Writing: the class's number in the sorted class table, or its 32-bit id in
    // self-describing packets. Reading: the class named there; unless it is
    // registered, a kind of `kind` and has a factory, the packet fails and the
    // record is null.
    void doClassID(const RuntimeClassRecord*& record, const RuntimeClassRecord& kind);
    // An object as its id, 0 for null. Reading resolves the id with the current
    // role; an id it does not know fails the packet. True when the pointer is
    // not null. Save packets write objects themselves instead.
    virtual bool doPointer2(QelBase*& object);
    // The same for a field of a registered class; reading refuses an object of
    // any other class.
    template <class T> bool doPointer2(T*& object);
    // The same for a pointer member that must hold an object of class T: a
    // reference to anything else fails the packet and leaves it as it was.
    template <class T> void doPointerOfClass(ObjectPointer& pointer);
    // A named resource as its name, "" for null. Reading refuses a name that
    // names no resource.
    void doResourcePointer2(QelBase*& resource);

    static uint16_t floatToHalf(float value);
    static float halfToFloat(uint16_t word);

    int flags = 0;
    bool bWriting = true;
    NetAddress address;
    double time = 0.0;
    int sequence = -1;
    bool bHeaderFlag = false;

private:
    const uint8_t* readSpan(int n);
    uint8_t* writeSpan(int n);
    void clearBits();
    // The bit to use next, opening a new bit byte when needed; null on error.
    uint8_t* nextBit();
    void writeCompact(uint32_t value, int firstBits, uint8_t firstFlags);
    bool readCompact(uint32_t& value, int firstBits, uint8_t& first);

    int bitByte = -1;
    uint8_t bitMask = 0;
    int bitIndex = 0;
    int capacity = 0;
    int length = 0;
    std::unique_ptr<uint8_t[]> buffer;
    int cursor = 0;
    const char* errorText = nullptr;
};

template <class T> bool Packet::doPointer2(T*& object)
{
    static_assert(std::is_base_of_v<QelBase, T>, "object references point at engine objects");
    QelBase* any = object;
    doPointer2(any);
    if (!bWriting) {
        if (any && !any->getClass()->isKindOf(&T::classRecord)) {
            fail("object of the wrong class");
            any = nullptr;
        }
        object = static_cast<T*>(any);
    }
    return object != nullptr;
}

template <class T> void Packet::doPointerOfClass(ObjectPointer& pointer)
{
    if (bWriting) {
        QelBase* object = pointer.get();
        doPointer2(object);
        return;
    }
    T* object = nullptr;
    doPointer2(object);
    if (!hasError())
        pointer.set(object);
}
