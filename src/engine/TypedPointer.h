#pragma once
#include "engine/ObjectPointer.h"

// An ObjectPointer that reads like a plain pointer to its class: it empties
// itself when its object dies, so that every use finds null instead of freed
// memory. A holding pointer makes its target a part of the owner, which no
// message may delete or move alone (PartHolder::isHeldPart); the owner lets go
// of it (or ends it) when it ends itself.
template <class T> class TypedPointer : public ObjectPointer {
public:
    enum Kind { WATCHES, HOLDS };

    explicit TypedPointer(QelBase* owner, Kind kind = WATCHES) : ObjectPointer(owner) { bHolds = kind == HOLDS; }
    TypedPointer(const TypedPointer&) = delete;
    TypedPointer& operator=(const TypedPointer&) = delete;

    TypedPointer& operator=(T* object)
    {
        set(object);
        return *this;
    }
    T* get() const { return static_cast<T*>(target); }
    operator T*() const { return get(); }
    T* operator->() const { return get(); }
};
