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

    static const RuntimeClassRecord classRecord;

    std::map<std::string, QelBase*> map;
    std::map<const QelBase*, std::string> names;
    int32_t count = 0;
};
