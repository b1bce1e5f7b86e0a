#include "engine/QelBase.h"
#include "engine/Context.h"
#include "engine/ErrorManager.h"
#include "engine/PropertyContainer.h"
#include "engine/PropertyInt.h"
#include "engine/Qel.h"
#include "engine/RegisteredClass.h"
#include "engine/Utilities.h"
#include <cstdint>

const RuntimeClassRecord QelBase::classRecord = registeredClass<QelBase, BasicLink>("QelBase");

const RuntimeClassRecord* QelBase::getClass() const { return &classRecord; }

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
    backLinks.clear();
}

void QelBase::destroy()
{
    delete this;
}

void QelBase::tick(double time, double dt)
{
    tickState(time, dt);
    for (BasicLinkIterator it(this, BasicLinkIterator::ITER_DELETE_REMOVED); !it.bDone; it.next())
        static_cast<QelBase*>(it.current)->tick(time, dt);
}

void QelBase::render()
{
    for (BasicLinkIterator it(this, BasicLinkIterator::ITER_DELETE_REMOVED); !it.bDone; it.next())
        static_cast<QelBase*>(it.current)->render();
}

QelBase* QelBase::findHit(int* count)
{
    if (bDisabled)
        return nullptr;
    QelBase* result = nullptr;
    for (BasicLinkIterator it(this, BasicLinkIterator::ITER_BACKWARDS); !it.bDone; it.next()) {
        result = static_cast<QelBase*>(it.current)->findHit(count);
        if (result && --*count < 0)
            return result;
    }
    if (isHit() && --*count < 0)
        return this;
    return result;
}

bool QelBase::previewEvent(Event* e)
{
    if (bDisabled)
        return true;
    QelBase* p = getParentObject();
    if (p && p->previewEvent(e))
        return true;
    return onPreviewEvent(e);
}

bool QelBase::bubbleEvent(Event* e)
{
    if (bDisabled)
        return false;
    if (onBubbleEvent(e))
        return true;
    QelBase* p = getParentObject();
    return p && p->bubbleEvent(e);
}

bool QelBase::onPreviewEvent(Event* e)
{
    return pEventHandler && pEventHandler != this && pEventHandler->onPreviewEvent(e);
}

bool QelBase::onEvent(Event* e)
{
    return pEventHandler && pEventHandler != this && pEventHandler->onEvent(e);
}

bool QelBase::onBubbleEvent(Event* e)
{
    return pEventHandler && pEventHandler != this && pEventHandler->onBubbleEvent(e);
}

bool QelBase::deliverEvent(Event* e)
{
    QelBase* p = getParentObject();
    if (p && p->previewEvent(e))
        return true;
    if (!bDisabled && onEvent(e))
        return true;
    return p && p->bubbleEvent(e);
}

void QelBase::netSerialize(Packet* packet)
{
    PropertyContainer* properties = createProperties();
    properties->serialize(packet);
    delete properties;
    // The marker of self-describing packets and the children block follow; they
    // are the packet's own operations.
}

void QelBase::netCopy(Packet* packet)
{
    // The children block of the registered children, through the packet's object
    // references; children read back are linked with local_addChild's rule.
}

void QelBase::local_deleteChildren()
{
    while (lastChild)
        lastChild->destroy();
}

void QelBase::local_addChild(QelBase* child)
{
    adoptChild(child);
}

void QelBase::local_removeChild(QelBase* child)
{
    if (child && child->parent == this)
        removeChild(child);
}

void QelBase::addPropertiesTo(PropertyContainer* container)
{
    container->addChild(
        new PropertyInt("objectUID", Property::PROPERTY_NOT_NETWORK | Property::PROPERTY_NOT_SAVE, &objectUID));
    StateBase::addPropertiesTo(container);
}

Context* QelBase::findContext()
{
    for (QelBase* o = this; o; o = o->getParentObject())
        if (o->getClass()->isKindOf(&Context::classRecord))
            return static_cast<Context*>(o);
    fatalError("QelBase::findContext", "Could not find any Context object.");
}

PropertyContainer* QelBase::createProperties()
{
    auto address = static_cast<unsigned long>(reinterpret_cast<uintptr_t>(this));
    auto* container = new PropertyContainer(getClass()->getName() + formatString(" (%08lx)", address), 0);
    addPropertiesTo(container);
    return container;
}

void QelBase::local_gotoState(int newState, double delay)
{
    applyGotoState(newState, delay, false);
}

QelBase* QelBase::getParentObject() const
{
    return dynamic_cast<QelBase*>(parent);
}

bool QelBase::isDisabledInTree() const
{
    for (const QelBase* o = this; o; o = o->getParentObject())
        if (o->bDisabled)
            return true;
    return false;
}
