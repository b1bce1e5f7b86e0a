#include "effects/ChildGroup.h"
#include "engine/NetRole.h"
#include "engine/Packet.h"
#include "game/ObjectLinkNode.h"

// One bit (links follow), then when set the objects' ids as compact unsigned
// integers ended by 0: the wire form of object references.
void ChildGroup::netCopy(Packet* packet)
{
    bool bLinks = firstChild != nullptr;
    packet->doBool(bLinks);
    if (!bLinks)
        return;
    if (packet->bWriting) {
        for (BasicLink* node = firstChild; node; node = node->nextSibling) {
            QelBase* object = static_cast<ObjectLinkNode*>(node)->get();
            if (object && object->objectUID > 0)
                packet->doPointer2(object);
        }
        int end = 0;
        packet->doUInt(end);
        return;
    }
    NetRole* role = theRole();
    for (;;) {
        int id = 0;
        packet->doUInt(id);
        if (id == 0 || packet->hasError())
            return;
        addChild(new ObjectLinkNode(role ? role->findObject(id) : nullptr));
    }
}
