/*
 * Keeps every runtime class record on a linked list that records join and leave by themselves. At
 * start-up it turns the list into classArray, sorted by name so that a record's index is its
 * position, and into hash tables for lookups by id, name and code name. Adding or removing a
 * record marks the tables stale, and the find functions walk the list until buildClassArray runs
 * again.
 */
#include "engine/RuntimeClassManager.h"
#include "engine/RuntimeClassRecord.h"
#include "engine/Utilities.h"
#include <cstring>
#include <unordered_map>

RuntimeClassManager::~RuntimeClassManager()
{
    // Records that outlive their registry must not reach back into it.
    for (const RuntimeClassRecord* r = head; r; r = r->next)
        const_cast<RuntimeClassRecord*>(r)->manager = nullptr;
}

RuntimeClassManager& RuntimeClassManager::getInstance()
{
    // A function-local static is built on first call, so records registering during static
    // initialisation find the registry ready whatever order the files initialise in.
    static RuntimeClassManager instance;
    return instance;
}

void RuntimeClassManager::addRecord(const RuntimeClassRecord* record)
{
    // New records go in front, so the list runs from the last registered to the first, and a walk
    // meets the latest record first.
    record->next = head;
    head = record;
    bLookupsCurrent = false;
}

void RuntimeClassManager::removeRecord(const RuntimeClassRecord* record)
{
    bLookupsCurrent = false;
    // Walking the addresses of the links lets the head and an inner record be unlinked by the same
    // step.
    for (const RuntimeClassRecord** link = &head; *link; link = &(*link)->next) {
        if (*link == record) {
            *link = record->next;
            break;
        }
    }
    for (auto it = classArray.begin(); it != classArray.end(); ++it) {
        if (*it == record) {
            classArray.erase(it);
            break;
        }
    }
}

namespace {
// Byte-wise unsigned comparison; a name sorts before every longer name it begins.
int compareNames(const char* a, const char* b)
{
    size_t la = std::strlen(a);
    size_t lb = std::strlen(b);
    int c = std::memcmp(a, b, la < lb ? la : lb);
    if (c != 0)
        return c;
    // compareNames("Wave", "WaveSwimming") finds the first four bytes equal and returns -1 because
    // the first name is shorter.
    return la < lb ? -1 : (la > lb ? 1 : 0);
}
}

void RuntimeClassManager::buildClassArray()
{
    classArray.clear();
    problems.clear();
    bBadClasses = false;
    for (const RuntimeClassRecord* r = head; r; r = r->next)
        classArray.push_back(r);
    size_t n = classArray.size();
    // Selection sort: each pass moves the smallest remaining name to position a. An equal name met
    // while scanning is reported, so three copies of a name give more than one message.
    for (size_t a = 0; a + 1 < n; ++a) {
        size_t smallest = a;
        for (size_t b = a + 1; b < n; ++b) {
            int c = compareNames(classArray[b]->name, classArray[smallest]->name);
            if (c == 0) {
                bBadClasses = true;
                problems.push_back(formatString("Class name '%s' is registered twice.", classArray[b]->name));
            } else if (c < 0) {
                smallest = b;
            }
        }
        std::swap(classArray[a], classArray[smallest]);
    }
    std::unordered_map<uint32_t, const RuntimeClassRecord*> ids;
    std::unordered_map<std::string_view, const RuntimeClassRecord*> codeNames;
    for (size_t i = 0; i < n; ++i) {
        const RuntimeClassRecord* r = classArray[i];
        r->index = static_cast<int32_t>(i);
        auto [it, bNew] = ids.emplace(r->id, r);
        // Ids are compared only between different names; a repeated name was already reported
        // above.
        if (!bNew && compareNames(it->second->name, r->name) != 0) {
            bBadClasses = true;
            problems.push_back(formatString("Classes '%s' and '%s' have the same id %08x.", it->second->name, r->name,
                                            r->id));
        }
        if (r->codeName) {
            auto [named, bNewName] = codeNames.emplace(r->codeName, r);
            if (!bNewName) {
                bBadClasses = true;
                problems.push_back(formatString("Classes '%s' and '%s' share the code name '%s'.", named->second->name,
                                                r->name, r->codeName));
            }
        }
        // computeId reads hex names as their number; every other name beginning with '_' is
        // reported here.
        if (r->name[0] == '_' && !RuntimeClassRecord::isHexName(r->name)) {
            bBadClasses = true;
            problems.push_back(formatString("Class name '%s' is not '_' and eight hexadecimal digits.", r->name));
        }
    }
    buildLookups();
}

void RuntimeClassManager::buildLookups()
{
    byId.clear();
    byName.clear();
    byCodeName.clear();
    // emplace keeps the first record for a key and the walk starts at the latest record, so the
    // tables pick the same record as the list walks below.
    for (const RuntimeClassRecord* r = head; r; r = r->next) {
        byId.emplace(r->id, r);
        byName.emplace(r->name, r);
        if (r->codeName)
            byCodeName.emplace(r->codeName, r);
    }
    bLookupsCurrent = true;
}

const RuntimeClassRecord* RuntimeClassManager::findByIndex(int64_t index) const
{
    // Negative and too large numbers give null rather than reading past classArray.
    if (index < 0 || index >= static_cast<int64_t>(classArray.size()))
        return nullptr;
    return classArray[static_cast<size_t>(index)];
}

const RuntimeClassRecord* RuntimeClassManager::findById(uint32_t id) const
{
    if (bLookupsCurrent) {
        auto found = byId.find(id);
        return found == byId.end() ? nullptr : found->second;
    }
    for (const RuntimeClassRecord* r = head; r; r = r->next)
        if (r->id == id)
            return r;
    return nullptr;
}

const RuntimeClassRecord* RuntimeClassManager::findByName(std::string_view name) const
{
    if (bLookupsCurrent) {
        auto found = byName.find(name);
        return found == byName.end() ? nullptr : found->second;
    }
    for (const RuntimeClassRecord* r = head; r; r = r->next)
        if (name == r->name)
            return r;
    return nullptr;
}

const RuntimeClassRecord* RuntimeClassManager::findByCodeName(std::string_view name) const
{
    if (bLookupsCurrent) {
        auto found = byCodeName.find(name);
        if (found != byCodeName.end())
            return found->second;
        // A name with no code-name entry falls back to the registered names.
        return findByName(name);
    }
    for (const RuntimeClassRecord* r = head; r; r = r->next)
        if (r->codeName && name == r->codeName)
            return r;
    return findByName(name);
}

int RuntimeClassManager::countRecords() const
{
    int n = 0;
    for (const RuntimeClassRecord* r = head; r; r = r->next)
        ++n;
    return n;
}
