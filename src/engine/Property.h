#pragma once
#include "engine/QelBase.h"
#include <cstdint>
#include <string>

// Names one field of an object, points at it, and moves it through a packet and
// to and from text. Objects describe themselves as a tree of properties built on
// demand (QelBase::createProperties); a container is a property with children.
//
// Packet forms of the kinds: float and double as 16-bit floats when compressed,
// else as raw 32-bit floats; int as a compact signed integer, or unsigned with
// PROPERTY_UNSIGNED; bool as one bit; BYTE as the raw byte; DWORD and UColor as
// raw 32 bits; strings as the packet's string; pointers as object references,
// or as resource names with PROPERTY_RESOURCE.
class Property : public QelBase {
public:
    enum : int {
        // Property::netSerialize skips it in network packets; a container skips
        // it in every packet.
        PROPERTY_NOT_NETWORK = 1,
        // Property::netSerialize skips it in save packets; a container skips it in
        // every packet.
        PROPERTY_NOT_SAVE = 2,
        PROPERTY_COMPRESSED = 4,
        PROPERTY_RESOURCE = 0x20,
        PROPERTY_UNSIGNED = 0x40,
        // Reserved; a raw address means nothing in a file, so such a pointer
        // travels as an ordinary object reference.
        PROPERTY_RAW_POINTER_IN_SAVE = 0x100,
        PROPERTY_WRITE_ONLY = 0x200,
        PROPERTY_READ_ONLY = 0x400,
    };

    Property(std::string name, int flags);
    const RuntimeClassRecord* getClass() const override;
    void netSerialize(Packet* packet) override;

    virtual void serialize(Packet* packet) {}
    virtual std::string toString() const { return ""; }
    // Sets the field from text; text that does not parse leaves it unchanged.
    virtual void fromString(const std::string& text) {}
    // "name:text".
    virtual std::string describe() const;

    // netSerialize with the kind of packet given: nothing when the flags keep the
    // property out of it, else the children's netSerialize in order.
    void netSerializeFor(Packet* packet, bool bNetworkPacket, bool bSavePacket);
    bool isExcludedFrom(bool bNetworkPacket, bool bSavePacket) const;
    // The rule of containers: either packet bit keeps the property out of every
    // packet, and the direction bits out of the other direction.
    bool isSerializedByContainer(bool bReading) const;

    // "%.9lf" without the zeros after the last significant decimal, keeping one.
    static std::string floatText(double value);
    // sscanf-like readers ("%d", "%x", "%lf") that refuse values out of range.
    static bool parseInt(const std::string& text, int32_t& value);
    static bool parseHex(const std::string& text, uint32_t& value);
    static bool parseDouble(const std::string& text, double& value);

    static const RuntimeClassRecord classRecord;

    int flags;
    std::string name;
};
