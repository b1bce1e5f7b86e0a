/*
 * Builds a class record: its id from the name, its factory stored as an untyped function pointer
 * with a matching typed caller, and its link into a registry, which it leaves again when
 * destroyed. isKindOf walks the parent chain, and isHexName and computeId give names of the form
 * '_' plus eight hex digits their own number as id.
 */
#include "engine/RuntimeClassRecord.h"
#include "engine/RuntimeClassManager.h"

// A parent equal to this record is stored as null, so a root class can name its own record as
// parent; an object factory is used in preference to a call factory.
RuntimeClassRecord::RuntimeClassRecord(RuntimeClassManager& m, const char* name, const RuntimeClassRecord* parent,
                                       ObjectFactory objectFactory, CallFactory callFactory)
    : name(name), id(computeId(name)), parent(parent == this ? nullptr : parent), manager(&m)
{
    if (objectFactory) {
        factory = reinterpret_cast<AnyFunction>(objectFactory);
        makeObject = &objectFrom<BasicLink>;
    } else if (callFactory) {
        factory = reinterpret_cast<AnyFunction>(callFactory);
        makeCall = &callFrom<RPC>;
    }
    manager->addRecord(this);
}

RuntimeClassManager& RuntimeClassRecord::defaultManager()
{
    return RuntimeClassManager::getInstance();
}

RuntimeClassRecord::RuntimeClassRecord(const char* name, const RuntimeClassRecord* parent, std::nullptr_t)
    : RuntimeClassRecord(RuntimeClassManager::getInstance(), name, parent, nullptr, nullptr)
{
}

RuntimeClassRecord::~RuntimeClassRecord()
{
    // manager is null once the registry has been destroyed.
    if (manager)
        manager->removeRecord(this);
}

bool RuntimeClassRecord::isKindOf(const RuntimeClassRecord* other) const
{
    for (const RuntimeClassRecord* r = this; r; r = r->parent)
        if (r == other)
            return true;
    return false;
}

namespace {
int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}
}

bool RuntimeClassRecord::isHexName(std::string_view name)
{
    if (name.size() != 9 || name[0] != '_')
        return false;
    for (char c : name.substr(1))
        if (hexDigit(c) < 0)
            return false;
    return true;
}

uint32_t RuntimeClassRecord::computeId(std::string_view name)
{
    uint32_t id = 0;
    if (isHexName(name)) {
        for (char c : name.substr(1))
            id = id * 16 + static_cast<uint32_t>(hexDigit(c));
        return id;
    }
    for (char c : name)
        id = id * 33 + static_cast<unsigned char>(c);
    return id;
}
