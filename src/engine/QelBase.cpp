#include "engine/QelBase.h"
#include "engine/Qel.h"

const RuntimeClassRecord QelBase::classRecord = {"QelBase", &BasicLink::classRecord, nullptr};

ObjectListNode::~ObjectListNode()
{
    // The owner has unlinked the node already; nothing here is owned.
    firstChild = lastChild = parent = nullptr;
}

QelBase::QelBase()
{
    if (qel)
        qel->objectList.addChild(&objectListNode);
}

QelBase::~QelBase()
{
    while (lastChild)
        lastChild->destroy();
    if (objectListNode.parent)
        objectListNode.parent->removeChild(&objectListNode);
}

const RuntimeClassRecord* QelBase::getClass() const { return &classRecord; }

void QelBase::tick(double time, double dt)
{
    for (BasicLinkIterator it(this, BasicLinkIterator::ITER_DELETE_REMOVED); !it.bDone; it.next())
        static_cast<QelBase*>(it.current)->tick(time, dt);
}

void QelBase::render()
{
    for (BasicLinkIterator it(this, BasicLinkIterator::ITER_DELETE_REMOVED); !it.bDone; it.next())
        static_cast<QelBase*>(it.current)->render();
}
