#pragma once
#include "engine/RuntimeClassRecord.h"
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>


// The registry of all runtime classes. Records link themselves in during static
// initialisation; buildClassArray sorts them by name once at start-up and
// numbers them, so that packets, saved games and recordings can name a class by
// its position. Every machine of a session must register the same classes.
class RuntimeClassManager {
public:
    RuntimeClassManager() = default;
    RuntimeClassManager(const RuntimeClassManager&) = delete;
    RuntimeClassManager& operator=(const RuntimeClassManager&) = delete;
    ~RuntimeClassManager();

    static RuntimeClassManager& getInstance();

    void addRecord(const RuntimeClassRecord* record);
    void removeRecord(const RuntimeClassRecord* record);

    // Sorts the records by name into classArray and numbers them. Sets
    // bBadClasses, and lists the reason in problems, when two records share a
    // name or an id, or when a name that begins with "_" is not "_" and eight
    // hexadecimal digits.
    void buildClassArray();

    // Look-ups for numbers and names read from outside data: null when nothing
    // matches. Where several records match, the one linked in last wins. Once
    // the class array is built they use its tables; until then, and after a
    // record comes or goes, they walk the list of records.
    const RuntimeClassRecord* findByIndex(int64_t index) const;
    const RuntimeClassRecord* findById(uint32_t id) const;
    const RuntimeClassRecord* findByName(std::string_view name) const;
    // The class the game's code knows by this name (RuntimeClassRecord::codeName),
    // else the class registered under it; null when neither exists.
    const RuntimeClassRecord* findByCodeName(std::string_view name) const;
    // A new instance of the class found, or null unless it exists, is a kind of
    // T and has a factory.
    template <class T> T* createByIndex(int64_t index) const;
    template <class T> T* createById(uint32_t id) const;
    template <class T> T* createByName(std::string_view name) const;

    int countRecords() const;

    std::vector<const RuntimeClassRecord*> classArray;
    const RuntimeClassRecord* head = nullptr;
    bool bBadClasses = false;
    std::vector<std::string> problems;

private:
    // The tables of the look-ups, built with the class array: every key maps
    // to the first record in the list that has it.
    void buildLookups();

    std::unordered_map<uint32_t, const RuntimeClassRecord*> byId;
    std::unordered_map<std::string_view, const RuntimeClassRecord*> byName;
    std::unordered_map<std::string_view, const RuntimeClassRecord*> byCodeName;
    // The tables hold every record linked in now.
    bool bLookupsCurrent = false;
};

template <class T> T* RuntimeClassManager::createByIndex(int64_t index) const
{
    const RuntimeClassRecord* r = findByIndex(index);
    return r ? r->template create<T>() : nullptr;
}

template <class T> T* RuntimeClassManager::createById(uint32_t id) const
{
    const RuntimeClassRecord* r = findById(id);
    return r ? r->template create<T>() : nullptr;
}

template <class T> T* RuntimeClassManager::createByName(std::string_view name) const
{
    const RuntimeClassRecord* r = findByName(name);
    return r ? r->template create<T>() : nullptr;
}
