/*
 * Keeps two maps over the same registrations, name to object and object to name, plus a count of
 * registrations. The objects are neither created nor deleted here, so clearing the maps in the
 * destructor leaves them alive. Lookups by name go through find, and reportWrongKind serves the
 * header's typed lookup.
 */
#include "engine/ResourceManager.h"
#include "engine/ErrorManager.h"
#include "engine/RegisteredClass.h"
#include "engine/Utilities.h"

const RuntimeClassRecord ResourceManager::classRecord =
    registeredClassWithoutFactory<ResourceManager>("ResourceManager");

const RuntimeClassRecord* ResourceManager::getClass() const { return &classRecord; }

ResourceManager::ResourceManager() { qelLog("ResourceManager::ResourceManager", "Starting..."); }

ResourceManager::~ResourceManager()
{
    qelLog("ResourceManager::~ResourceManager", "Destroying %d resources.", count);
    map.clear();
    names.clear();
}

void ResourceManager::addResource(const std::string& name, QelBase* object)
{
    qelAssert(map.find(name) == map.end(), "map.find(key)==map.end()", "ResourceManager::addResource");
    map[name] = object;
    // If one object is registered under two names, names keeps the later name while map keeps
    // both.
    names[object] = name;
    ++count;
}

QelBase* ResourceManager::find(const std::string& name, bool bReportMissing)
{
    auto it = map.find(name);
    if (it != map.end())
        return it->second;
    if (bReportMissing)
        fatalError("ResourceManager::find", formatString("Could not find resource '%s'.", name.c_str()));
    return nullptr;
}

void ResourceManager::reportWrongKind(const std::string& name, const RuntimeClassRecord& kind) const
{
    if (bCatalogueLoaded)
        fatalError("ResourceManager::find", formatString("Resource '%s' is not a %s.", name.c_str(), kind.name));
}

std::string ResourceManager::getName(const QelBase* object) const
{
    auto it = names.find(object);
    return it == names.end() ? std::string() : it->second;
}
