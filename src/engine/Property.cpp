/*
 * Implements what all properties share: choosing by flags whether a packet includes one, handing a
 * packet to each child in order, the "name:text" description, and text helpers that print floats
 * and parse integers, hex and doubles after skipping leading white space.
 */
#include "engine/Property.h"
#include "engine/Packet.h"
#include "engine/RegisteredClass.h"
#include "engine/Utilities.h"
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>

const RuntimeClassRecord Property::classRecord = registeredClassWithoutFactory<Property, QelBase>("Property");

const RuntimeClassRecord* Property::getClass() const { return &classRecord; }

Property::Property(std::string name, int flags) : flags(flags), name(std::move(name)) {}

void Property::netSerialize(Packet* packet) { netSerializeFor(packet, packet->isNetwork(), packet->isSave()); }

void Property::netSerializeFor(Packet* packet, bool bNetworkPacket, bool bSavePacket)
{
    if (isExcludedFrom(bNetworkPacket, bSavePacket))
        return;
    for (BasicLinkIterator it(this, 0); !it.bDone; it.next())
        static_cast<QelBase*>(it.current)->netSerialize(packet);
}

bool Property::isExcludedFrom(bool bNetworkPacket, bool bSavePacket) const
{
    // Each packet bit excludes only its own kind of packet, so a NOT_SAVE property still goes into
    // network packets.
    return ((flags & PROPERTY_NOT_NETWORK) && bNetworkPacket) || ((flags & PROPERTY_NOT_SAVE) && bSavePacket);
}

bool Property::isSerializedByContainer(bool bReading) const
{
    // Unlike isExcludedFrom, either packet bit takes the property out of every container pass,
    // whatever the packet kind.
    if (flags & (PROPERTY_NOT_NETWORK | PROPERTY_NOT_SAVE))
        return false;
    if (bReading && (flags & PROPERTY_WRITE_ONLY))
        return false;
    if (!bReading && (flags & PROPERTY_READ_ONLY))
        return false;
    return true;
}

std::string Property::describe() const
{
    return formatString("%s:%s", name.c_str(), toString().c_str());
}

std::string Property::floatText(double value)
{
    // Example: 1.5 prints as "1.500000000" and loses its trailing zeros to "1.5"; 2 becomes "2."
    // and gets one zero back, "2.0".
    std::string text = formatString("%.9lf", value);
    // Texts with no point, such as the infinity and NaN forms, are returned as printed.
    if (text.find('.') == std::string::npos)
        return text;
    while (text.back() == '0')
        text.pop_back();
    if (text.back() == '.')
        text.push_back('0');
    return text;
}

namespace {
// The text after leading white space, as the scanf family skips it.
const char* skipSpace(const std::string& text)
{
    const char* p = text.c_str();
    while (*p && std::isspace(static_cast<unsigned char>(*p)))
        ++p;
    return p;
}
}

bool Property::parseInt(const std::string& text, int32_t& value)
{
    const char* start = skipSpace(text);
    char* end = nullptr;
    errno = 0;
    long long v = std::strtoll(start, &end, 10);
    // Trailing text is ignored as with sscanf, so "  42x" gives 42; "3000000000" is outside int32
    // and refused, leaving value untouched.
    if (end == start || errno == ERANGE || v < INT32_MIN || v > INT32_MAX)
        return false;
    value = static_cast<int32_t>(v);
    return true;
}

bool Property::parseHex(const std::string& text, uint32_t& value)
{
    const char* start = skipSpace(text);
    char* end = nullptr;
    errno = 0;
    // The sign is taken off before strtoull and the magnitude negated in 32 bits: "-1" gives
    // 0xFFFFFFFF, and a lone "-" fails because no digit follows it.
    bool bNegative = *start == '-';
    unsigned long long v = std::strtoull(bNegative ? start + 1 : start, &end, 16);
    if (end == start || (bNegative && end == start + 1) || errno == ERANGE || v > UINT32_MAX)
        return false;
    value = static_cast<uint32_t>(bNegative ? 0u - v : v);
    return true;
}

bool Property::parseDouble(const std::string& text, double& value)
{
    const char* start = skipSpace(text);
    char* end = nullptr;
    double v = std::strtod(start, &end);
    if (end == start)
        return false;
    value = v;
    return true;
}
