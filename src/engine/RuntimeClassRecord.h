#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

class BasicLink;
class RPC;
class RuntimeClassManager;

// A registered class: its name, 32-bit id, parent record, factory and, once the
// class array is built, its number. Each class keeps one as its static member
// `classRecord` and answers it through `getClass`; the record links itself into
// the registry when it is constructed and leaves it when destroyed.
//
// Object classes (the BasicLink family) have an object factory, remote-call
// classes a call factory; classes that are never created by name have none.
// Declare records with registeredClass or registeredClassWithoutFactory
// (RegisteredClass.h), which check the parent and the factory at compile time;
// the plain constructors below remain for the short form
// `RuntimeClassRecord{name, &Parent::classRecord, factory}`, whose factory is
// null or any function returning a pointer to an object or remote-call class.
class RuntimeClassRecord {
public:
    using ObjectFactory = BasicLink* (*)();
    using CallFactory = RPC* (*)();

    template <class T>
    RuntimeClassRecord(const char* name, const RuntimeClassRecord* parent, T* (*factory)(),
                       const char* codeName = nullptr);
    RuntimeClassRecord(const char* name, const RuntimeClassRecord* parent, std::nullptr_t = nullptr);
    // The same, registered with a registry of one's own (tests).
    RuntimeClassRecord(RuntimeClassManager& manager, const char* name, const RuntimeClassRecord* parent,
                       ObjectFactory objectFactory, CallFactory callFactory);
    RuntimeClassRecord(const RuntimeClassRecord&) = delete;
    RuntimeClassRecord& operator=(const RuntimeClassRecord&) = delete;
    virtual ~RuntimeClassRecord();

    std::string getName() const { return name; }
    // This record or one of its ancestors is other.
    bool isKindOf(const RuntimeClassRecord* other) const;
    bool hasFactory() const { return factory != nullptr; }
    // A new default instance, or null when the class has no factory of that kind.
    BasicLink* createObject() const { return makeObject ? makeObject(factory) : nullptr; }
    RPC* createCall() const { return makeCall ? makeCall(factory) : nullptr; }
    // A new instance as a T, or null unless the class is a kind of T and has a
    // factory. T is a registered class of the BasicLink or the RPC family.
    template <class T> T* create() const;

    // The id of a name: "_" and eight hexadecimal digits stand for their number;
    // any other name hashes as id = id * 33 + byte over its bytes.
    static uint32_t computeId(std::string_view name);
    // "_" followed by exactly eight hexadecimal digits.
    static bool isHexName(std::string_view name);

    const char* name;
    uint32_t id;
    // The name the game's own code knows a class by ("WaveSwimming") where that
    // differs from its registered name; null for classes nobody looks up so.
    const char* codeName = nullptr;
    mutable int32_t index = -1;
    // The factory as given; makeObject or makeCall calls it with its own type.
    void (*factory)() = nullptr;
    mutable const RuntimeClassRecord* next = nullptr;
    const RuntimeClassRecord* parent;

private:
    using AnyFunction = void (*)();
    template <class T> static BasicLink* objectFrom(AnyFunction f) { return reinterpret_cast<T* (*)()>(f)(); }
    template <class T> static RPC* callFrom(AnyFunction f) { return reinterpret_cast<T* (*)()>(f)(); }
    static RuntimeClassManager& defaultManager();

    friend class RuntimeClassManager;
    BasicLink* (*makeObject)(AnyFunction) = nullptr;
    RPC* (*makeCall)(AnyFunction) = nullptr;
    RuntimeClassManager* manager;
};

template <class T>
RuntimeClassRecord::RuntimeClassRecord(const char* name, const RuntimeClassRecord* parent, T* (*f)(),
                                       const char* codeName)
    : RuntimeClassRecord(defaultManager(), name, parent, nullptr, nullptr)
{
    this->codeName = codeName;
    factory = reinterpret_cast<AnyFunction>(f);
    if constexpr (std::is_base_of_v<BasicLink, T>)
        makeObject = &objectFrom<T>;
    else
        makeCall = &callFrom<T>;
}

template <class T> T* RuntimeClassRecord::create() const
{
    if (!isKindOf(&T::classRecord))
        return nullptr;
    if constexpr (std::is_base_of_v<BasicLink, T>)
        return static_cast<T*>(createObject());
    else
        return static_cast<T*>(createCall());
}
