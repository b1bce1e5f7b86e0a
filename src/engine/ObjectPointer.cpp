/*
 * Keeps each pointer listed in its target's backLinks, so the target can find and empty it, and
 * tells the owner by event when a held object is cleared.
 */
#include "engine/ObjectPointer.h"
#include "engine/Packet.h"
#include "engine/Event.h"
#include "engine/MouseDispatcher.h"
#include "engine/Qel.h"
#include "engine/QelBase.h"

ObjectPointer::~ObjectPointer()
{
    set(nullptr);
}

void ObjectPointer::set(QelBase* newTarget)
{
    QelBase* oldTarget = target;
    if (oldTarget)
        oldTarget->backLinks.removeChild(this);
    target = newTarget;
    if (newTarget) {
        newTarget->backLinks.addChild(this);
        return;
    }
    if (!oldTarget || !owner)
        return;
    Event e;
    e.type = Event::EVENT_POINTER_CLEARED;
    e.target = owner;
    e.dispatcher = qel ? qel->pMouseDispatcher.get() : nullptr;
    e.pointer = this;
    owner->deliverEvent(&e);
}

void ObjectPointer::serialize(Packet* packet)
{
    QelBase* object = target;
    packet->doPointer2(object);
    // Reading hands the resolved object to set, relinking backLinks; an id that resolves to
    // nothing reads as null and empties the pointer.
    if (!packet->bWriting)
        set(object);
}
