/*
 * Moves an object reference field through packets as an object id or a resource name, and to and
 * from text. Reading checks the object's class against pClass twice, once in serialize to fail the
 * packet and once in setValue, so both the packet path and the text path store only null or an
 * accepted object.
 */
#include "engine/PropertyPointer.h"
#include "engine/Packet.h"
#include "engine/ErrorManager.h"
#include "engine/Qel.h"
#include "engine/ResourceManager.h"
#include "engine/Utilities.h"
#include <cstdint>

const RuntimeClassRecord PropertyPointer::classRecord =
    registeredClassWithoutFactory<PropertyPointer, Property>("PropertyPointer");

const RuntimeClassRecord* PropertyPointer::getClass() const { return &classRecord; }

// setValue stores through the write function pointer, which is set here, together with read, for a
// plain QelBase* field.
PropertyPointer::PropertyPointer(std::string name, int flags, QelBase** pValue, const RuntimeClassRecord* pClass)
    : Property(std::move(name), flags), pValue(pValue), pClass(pClass), read(&readField<QelBase>),
      write(&writeField<QelBase>)
{
}

// A raw address means nothing in a saved game, so such a pointer is never
// written into one, and one read from a save packet is refused.
void PropertyPointer::serialize(Packet* packet)
{
    if ((flags & PROPERTY_RAW_POINTER_IN_SAVE) && packet->isSave()) {
        qelAssert(!packet->bWriting, "!(flags & PROPERTY_RAW_POINTER_IN_SAVE)", "PropertyPointer::serialize");
        packet->fail("raw pointer in a saved game");
        setValue(nullptr);
        return;
    }
    QelBase* object = getValue();
    if (flags & PROPERTY_RESOURCE)
        packet->doResourcePointer2(object);
    else
        packet->doPointer2(object);
    // On reading, a class mismatch fails the packet and leaves the field null; when writing, the
    // same object is stored back.
    if (!packet->bWriting && !accepts(object)) {
        packet->fail("object of the wrong class");
        object = nullptr;
    }
    setValue(object);
}

bool PropertyPointer::accepts(const QelBase* object) const
{
    return !object || object->getClass()->isKindOf(pClass);
}

void PropertyPointer::setValue(QelBase* object)
{
    write(pValue, accepts(object) ? object : nullptr);
}

std::string PropertyPointer::toString() const
{
    QelBase* object = getValue();
    if (!object)
        return "NULL";
    // Resources print as their names; other objects fall back to their address in hex, which
    // fromString will not accept.
    if (qel && qel->pResourceManager) {
        std::string resource = qel->pResourceManager->getName(object);
        if (!resource.empty())
            return resource;
    }
    return formatString("%08lx", static_cast<unsigned long>(reinterpret_cast<uintptr_t>(object)));
}

void PropertyPointer::fromString(const std::string& text)
{
    if (qel && qel->pResourceManager) {
        if (QelBase* resource = qel->pResourceManager->find(text, false)) {
            setValue(resource);
            return;
        }
    }
    // An address names no object that can be trusted; only 0 is taken, as null.
    uint32_t address = 0;
    // So "0" or "00000000" clears the field, and any other text leaves it unchanged.
    if (parseHex(text, address) && address == 0)
        setValue(nullptr);
}

std::string PropertyPointer::describe() const
{
    QelBase* object = getValue();
    if (!object)
        return "NULL";
    // Example: a PropertyInt with objectUID 7 describes as "PropertyInt7".
    return formatString("%s%d", object->getClass()->name, object->objectUID);
}
