#pragma once
#include "engine/BasicLink.h"

// The backLinks of an object: the ObjectPointers that point at it.
class ObjectPointerList : public BasicLink {
public:
    ObjectPointerList() = default;
    // Empties every pointer, each owner receiving its event.
    ~ObjectPointerList() override;
    void clear();
};
