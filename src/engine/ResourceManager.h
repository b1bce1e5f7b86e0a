#pragma once
#include "engine/RuntimeClassRecord.h"
#include <map>
#include <string>

class QelBase;

// Maps resource names (exact, case-sensitive) to the loaded textures, skins,
// sounds, music streams and fonts, and back. It does not own them.
class ResourceManager {
public:
    ResourceManager();
    virtual const RuntimeClassRecord* getClass() const;
    virtual ~ResourceManager();

    // A name may be registered once; a second registration is fatal.
    void addResource(const std::string& name, QelBase* object);
    // The object registered under name; null when there is none, or fatal when
    // bReportMissing.
    QelBase* find(const std::string& name, bool bReportMissing);
    // The name the object was registered under, or "".
    std::string getName(const QelBase* object) const;
    // find, fatal for a missing name once the catalogue is loaded.
    QelBase* findLoaded(const std::string& name) { return find(name, bCatalogueLoaded); }
    // findLoaded for a resource of one kind: once the catalogue is loaded, a
    // name of a resource of another kind is fatal as well; before, it is null.
    template <class T> T* findLoadedAs(const std::string& name)
    {
        QelBase* found = findLoaded(name);
        auto* typed = dynamic_cast<T*>(found);
        if (found && !typed)
            reportWrongKind(name, T::classRecord);
        return typed;
    }

    static const RuntimeClassRecord classRecord;

    std::map<std::string, QelBase*> map;
    std::map<const QelBase*, std::string> names;
    int32_t count = 0;
    // Set when the catalogue has registered every resource of the data
    // archive, before the first screen opens. From then on an object that
    // looks up a resource of its own with findLoaded ends the program when the
    // name is missing: the archive is damaged or out of step with the code.
    // Objects made with no catalogue loaded (tools, and tests that build the
    // game's objects without pictures or sounds) go without them.
    bool bCatalogueLoaded = false;

private:
    // Fatal once the catalogue is loaded: the archive is damaged.
    void reportWrongKind(const std::string& name, const RuntimeClassRecord& kind) const;
};
