#include "engine/QelBase.h"
#include "engine/Context.h"
#include "engine/ErrorManager.h"
#include "engine/NetRole.h"
#include "engine/Packet.h"
#include "engine/PartHolder.h"
#include "engine/PropertyContainer.h"
#include "engine/PropertyInt.h"
#include "engine/Qel.h"
#include "engine/RegisteredClass.h"
#include "engine/RefusedCall.h"
#include "engine/RemoteCall.h"
#include "engine/TreeLimits.h"
#include "engine/Utilities.h"
#include "net/RootObject.h"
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
    if (objectUID > 0 && theRole())
        fatalError("QelBase::~QelBase",
                   formatString("Deletion of registered object %d is not allowed (use NETDELETE instead).", objectUID));
    // A child still here after its end was refused it (a registered part
    // that goes only with its holder, or one only marked to end): it leaves
    // this node and is ended on its own, so the loop always moves on.
    while (BasicLink* child = lastChild) {
        child->destroy();
        if (lastChild == child) {
            removeChild(child);
            child->destroy();
        }
    }
    if (objectListNode.parent)
        objectListNode.parent->removeChild(&objectListNode);
    backLinks.clear();
}

void QelBase::destroy()
{
    NetRole* role = objectUID > 0 ? theRole() : nullptr;
    if (!role) {
        delete this;
        return;
    }
    QelBase* root = role->root;
    bool bReplicated = root && root->getClass()->isKindOf(&RootObject::classRecord);
    // A client cannot end an object for every machine. Outside the server's
    // calls only a message that broke its tree (a part deleted whose owner
    // then lets go of what it held) leads here: the client ends its own copy
    // and leaves the session, whose objects it no longer mirrors.
    if (bReplicated && !role->isServer() && !role->bExecutesOnServer) {
        qelLog("QelBase::destroy", "WARNING: %s %d ended outside the server's calls; leaving the session.",
               getClass()->name, objectUID);
        if (role->quitReason == NetRole::QUIT_NONE)
            role->quitReason = NetRole::QUIT_DISCONNECTED;
        static_cast<RootObject*>(root)->local_netDelete(this);
        return;
    }
    if (bReplicated) {
        static_cast<RootObject*>(root)->rpc_local_netDelete(this);
        return;
    }
    role->unregisterObject(this);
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

namespace {

constexpr uint32_t END_OF_OBJECT_MARKER = 0xFEFDFCFB;

// The root of the running role's tree is above everything: it moves nowhere.
bool isRoleRoot(const QelBase* node)
{
    NetRole* role = theRole();
    return role && node == role->root;
}

// One bit: the object has children; then each child (only the registered ones
// when asked) as an object reference, and a null reference. Read back, each is
// moved here as the last child; one that would close a loop is refused.
void serializeChildren(QelBase* self, Packet* packet, bool bRegisteredOnly)
{
    bool bChildren = self->firstChild != nullptr;
    packet->doBool(bChildren);
    if (!bChildren)
        return;
    if (packet->bWriting) {
        for (BasicLink* c = self->firstChild; c; c = c->nextSibling) {
            auto* child = static_cast<QelBase*>(c);
            if (!bRegisteredOnly || child->isValidUID())
                packet->doPointer2(child);
        }
        QelBase* end = nullptr;
        packet->doPointer2(end);
        return;
    }
    QelBase* child = nullptr;
    while (packet->doPointer2(child) && !packet->hasError()) {
        if (isRoleRoot(child) || !self->adoptChild(child))
            packet->fail("child that cannot be linked here");
        child = nullptr;
    }
}

}

void QelBase::netSerialize(Packet* packet)
{
    PropertyContainer* properties = createProperties();
    properties->serialize(packet);
    delete properties;
    if (packet->isSelfDescribing()) {
        uint32_t marker = END_OF_OBJECT_MARKER;
        packet->doInt32(marker);
        if (marker != END_OF_OBJECT_MARKER)
            packet->fail("object data without its end marker");
    }
    serializeChildren(this, packet, packet->isNetwork());
}

void QelBase::netCopy(Packet* packet) { serializeChildren(this, packet, true); }

void QelBase::local_deleteChildren()
{
    // Parts that an owner keeps go only with their owner: nothing is deleted
    // when one of them stands among the children.
    for (BasicLink* child = firstChild; child; child = child->nextSibling)
        if (PartHolder::isHeldPart(child)) {
            auto* part = static_cast<QelBase*>(child);
            refuseCall("QelBase::local_deleteChildren", "%s %d is a part of its owner and is not deleted alone.",
                       part->getClass()->name, part->objectUID);
            return;
        }
    // A child still here after its end was refused it (a registered part
    // that goes only with its holder, or one only marked to end): it leaves
    // this node and is ended on its own, so the loop always moves on.
    while (BasicLink* child = lastChild) {
        child->destroy();
        if (lastChild == child) {
            removeChild(child);
            child->destroy();
        }
    }
}

void QelBase::local_addChild(QelBase* child)
{
    if (!child || isRoleRoot(child) || adoptChild(child))
        return;
    // A loop is refused quietly, as it always was; a part that an owner keeps
    // (in a part holder or outside the tree) and a tree grown too deep mean a
    // tree this machine cannot mirror.
    bool bHeld = PartHolder::isHeldPart(child) || treelimits::keeperOf(child);
    bool bApart = treelimits::standsApart(child);
    if (bHeld || bApart || !treelimits::fitsBelow(this, child))
        refuseCall("QelBase::local_addChild", "%s %d cannot be moved under %s %d%s.", child->getClass()->name,
                   child->objectUID, getClass()->name, objectUID,
                   bHeld ? " (a part of its owner)" : bApart ? " (it stands outside the tree)" : " (too deep)");
}

void QelBase::local_removeChild(QelBase* child)
{
    if (!child || child->parent != this)
        return;
    if (PartHolder::isHeldPart(child)) {
        refuseCall("QelBase::local_removeChild", "%s %d is a part of its owner and is not taken from %s %d.",
                   child->getClass()->name, child->objectUID, getClass()->name, objectUID);
        return;
    }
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
    NetRole* role = theRole();
    applyGotoState(newState, delay, role && !role->isServer());
}

namespace {

// Sets the state number alone: no change time, no onStateChange.
void setStateValue(QelBase& target, int newState) { target.state = newState; }

}

struct RpcQelBaseDeleteChildren : RemoteCall<0xae3f6255, &QelBase::local_deleteChildren, RPC::RPC_LOCAL> {};
struct RpcQelBaseAddChild : RemoteCall<0x02468b57, &QelBase::local_addChild, RPC::RPC_LOCAL> {};
struct RpcQelBaseRemoveChild : RemoteCall<0x98af025c, &QelBase::local_removeChild, RPC::RPC_LOCAL> {};
struct RpcQelBaseNetPostReplicate : RemoteCall<0x67719ab0, &QelBase::netPostReplicate, RPC::RPC_LOCAL> {};
struct RpcQelBaseOnLoaded : RemoteCall<0x9a4605a1, &QelBase::local_onLoaded, RPC::RPC_LOCAL> {};
struct RpcQelBaseSetStateValue : RemoteCall<0x21ae2a05, &setStateValue, RPC::RPC_LOCAL> {};
struct RpcQelBaseGotoState : RemoteCall<0x7b13321b, &QelBase::local_gotoState, RPC::RPC_LOCAL> {};

void QelBase::gotoState(int newState, double delay) { rpc_local_gotoState(newState, delay); }

void QelBase::rpc_local_deleteChildren() { RpcQelBaseDeleteChildren::send(this); }
void QelBase::rpc_local_addChild(QelBase* child) { RpcQelBaseAddChild::send(this, child); }
void QelBase::rpc_local_removeChild(QelBase* child) { RpcQelBaseRemoveChild::send(this, child); }
void QelBase::rpc_netPostReplicate() { RpcQelBaseNetPostReplicate::send(this); }
void QelBase::rpc_local_onLoaded() { RpcQelBaseOnLoaded::send(this); }
void QelBase::rpc_local_setStateValue(int newState) { RpcQelBaseSetStateValue::send(this, newState); }

void QelBase::rpc_local_gotoState(int newState, double delay)
{
    double travelled = Packet::halfToFloat(Packet::floatToHalf(static_cast<float>(delay)));
    RpcQelBaseGotoState::send(this, newState, travelled);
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
