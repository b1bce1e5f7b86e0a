#pragma once
#include "engine/BasicLink.h"

class Packet;
class QelBase;

// A reference to an object that empties itself when the object dies. The node
// lives in its target's backLinks, where the target's destructor finds it; the
// owner then receives an EVENT_POINTER_CLEARED. Usually a member of its owner.
class ObjectPointer : public BasicLink {
public:
    explicit ObjectPointer(QelBase* owner = nullptr) : owner(owner) {}
    // Empties the pointer (telling the owner if it held an object).
    ~ObjectPointer() override;

    // Points at newTarget. Emptying a pointer that held an object tells the
    // owner; pointing it elsewhere does not.
    void set(QelBase* newTarget);
    QelBase* get() const { return target; }
    // Writing: the target as an object reference; reading: the reference read is
    // applied with set.
    void serialize(Packet* packet);

    QelBase* target = nullptr;
    QelBase* owner = nullptr;
};
