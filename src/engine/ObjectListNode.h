#pragma once
#include "engine/BasicLink.h"

class QelBase;

// An object's node in the engine's list of all live objects.
class ObjectListNode : public BasicLink {
public:
    explicit ObjectListNode(QelBase* target) : target(target) {}
    // The owner has unlinked the node already; nothing here is owned.
    ~ObjectListNode() override;

    QelBase* target;
};
