#pragma once
#include "engine/RuntimeClassRecord.h"
#include <array>
#include <cstdint>
#include <new>
#include <type_traits>

// Registering a class is one line in its source file beside the one-line getClass
// override in its header:
//
//   class Context : public QelBase {
//   public:
//       const RuntimeClassRecord* getClass() const override { return &classRecord; }
//       static const RuntimeClassRecord classRecord;
//   };
//   const RuntimeClassRecord Context::classRecord = registeredClass<Context, QelBase>("Context");
//
// registeredClass gives the class a factory that makes a default instance;
// registeredClassWithoutFactory is for classes that are never created by name.
// Both check at compile time that the class derives from the parent named, that
// the class and its parent each answer their own record, and that the factory
// can build the class. Names and ids are checked for uniqueness when the class
// array is built at start-up.

// The parent of a class at the root of a hierarchy.
struct RootClass {};

namespace registration {

template <class T>
constexpr bool answersOwnRecord = std::is_same_v<decltype(&T::getClass), const RuntimeClassRecord* (T::*)() const>;

template <class T, class Parent> constexpr void check()
{
    static_assert(answersOwnRecord<T>, "a registered class overrides getClass itself");
    if constexpr (!std::is_same_v<Parent, RootClass>) {
        static_assert(std::is_base_of_v<Parent, T>, "a registered class derives from its registered parent");
        static_assert(answersOwnRecord<Parent>, "the parent of a registered class is registered itself");
    }
}

template <class Parent> const RuntimeClassRecord* parentRecord()
{
    if constexpr (std::is_same_v<Parent, RootClass>)
        return nullptr;
    else
        return &Parent::classRecord;
}

// "_" and the id in eight lower-case hexadecimal digits.
template <uint32_t ID> constexpr std::array<char, 10> hexName = [] {
    std::array<char, 10> text{'_'};
    for (int i = 0; i < 8; ++i)
        text[static_cast<size_t>(1 + i)] = "0123456789abcdef"[(ID >> (28 - 4 * i)) & 0xF];
    return text;
}();

template <class T> BasicLink* createObject() { return new (std::nothrow) T; }
template <class T> RPC* createCall() { return new (std::nothrow) T; }

}

template <class T, class Parent = RootClass>
RuntimeClassRecord registeredClass(const char* name, const char* codeName = nullptr)
{
    registration::check<T, Parent>();
    static_assert(std::is_default_constructible_v<T> && !std::is_abstract_v<T>,
                  "a class with a factory has a default constructor");
    if constexpr (std::is_base_of_v<BasicLink, T>)
        return RuntimeClassRecord(name, registration::parentRecord<Parent>(), &registration::createObject<T>, codeName);
    else
        return RuntimeClassRecord(name, registration::parentRecord<Parent>(), &registration::createCall<T>, codeName);
}

template <class T, class Parent = RootClass> RuntimeClassRecord registeredClassWithoutFactory(const char* name)
{
    registration::check<T, Parent>();
    return RuntimeClassRecord(name, registration::parentRecord<Parent>(), nullptr);
}

// A class registered under the name its id spells, "_" and eight lower-case
// hexadecimal digits, as the game registers its classes. The code name, where
// given, is how tables in the code (the campaign, boss waves, splitting groups)
// find the class: RuntimeClassManager::findByCodeName.
//
//   const RuntimeClassRecord GameObject::classRecord =
//       registeredClassById<GameObject, Renderable, ID_GAMEOBJECT>("GameObject");
template <class T, class Parent, uint32_t ID>
RuntimeClassRecord registeredClassById(const char* codeName = nullptr)
{
    return registeredClass<T, Parent>(registration::hexName<ID>.data(), codeName);
}
