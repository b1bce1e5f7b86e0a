/*
 * Registers the root class and its two local remote calls, each a send wrapper whose receiving
 * side runs the matching local_ method. Seeding reseeds the current role's shared random
 * generator; deleting refuses held parts, unregisters a whole subtree, then detaches or destroys
 * it.
 */
#include "net/RootObject.h"
#include "engine/NetRole.h"
#include "engine/PartHolder.h"
#include "engine/RefusedCall.h"
#include "engine/ErrorManager.h"
#include "engine/PropertyContainer.h"
#include "engine/PropertyInt.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"

const RuntimeClassRecord RootObject::classRecord = registeredClass<RootObject, QelBase>("_04790976");

struct RpcRootObjectSeedNetRandom : RemoteCall<0xcfad751b, &RootObject::local_seedNetRandom, RPC::RPC_LOCAL> {};
struct RpcRootObjectNetDelete : RemoteCall<0x4472ef3a, &RootObject::local_netDelete, RPC::RPC_LOCAL> {};

const RuntimeClassRecord* RootObject::getClass() const { return &classRecord; }

void RootObject::addPropertiesTo(PropertyContainer* container)
{
    QelBase::addPropertiesTo(container);
    // The UID counter is exposed only while a role is current.
    if (NetRole* role = theRole())
        container->addChild(
            new PropertyInt("THEROLE->nextObjectUID", Property::PROPERTY_UNSIGNED, &role->nextObjectUID));
}

void RootObject::rpc_local_seedNetRandom(uint32_t seed) { RpcRootObjectSeedNetRandom::send(this, seed); }

void RootObject::rpc_local_netDelete(QelBase* object) { RpcRootObjectNetDelete::send(this, object); }

void RootObject::local_seedNetRandom(uint32_t seed) { theRole()->random.seed(seed); }

namespace {

// The object and every registered object below it, without recursion.
void unregisterTree(NetRole* role, QelBase* object)
{
    // Depth-first walk over firstChild, nextSibling and parent; climbing stops at object, so its
    // own siblings are never visited.
    BasicLink* node = object;
    while (node) {
        // Only objects with a valid UID are unregistered; other links are still walked through.
        if (auto* o = dynamic_cast<QelBase*>(node); o && o->isValidUID())
            role->unregisterObject(o);
        if (node->firstChild) {
            node = node->firstChild;
            continue;
        }
        while (node != object && !node->nextSibling)
            node = node->parent;
        node = node == object ? nullptr : node->nextSibling;
    }
}

}

void RootObject::local_netDelete(QelBase* object)
{
    if (!object)
        return;
    // A part that its owner keeps by pointer goes only with its owner.
    if (PartHolder::isHeldPart(object)) {
        refuseCall("RootObject::local_netDelete", "%s %d is a part of its owner and is not deleted alone.",
               object->getClass()->name, object->objectUID);
        return;
    }
    unregisterTree(theRole(), object);
    // With a parent the object is only detached by remove(); without one it is deleted at once.
    if (object->parent)
        object->remove();
    else
        delete object;
}
