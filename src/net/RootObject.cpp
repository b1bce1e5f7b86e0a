#include "net/RootObject.h"
#include "engine/NetRole.h"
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
    if (NetRole* role = theRole())
        container->addChild(
            new PropertyInt("THEROLE->nextObjectUID", Property::PROPERTY_UNSIGNED, &role->nextObjectUID));
}

void RootObject::rpc_local_seedNetRandom(uint32_t seed) { RpcRootObjectSeedNetRandom::send(this, seed); }

void RootObject::rpc_local_netDelete(QelBase* object) { RpcRootObjectNetDelete::send(this, object); }

void RootObject::local_seedNetRandom(uint32_t seed) { theRole()->random.seed(seed); }

namespace {

void unregisterTree(NetRole* role, QelBase* object)
{
    if (object->isValidUID())
        role->unregisterObject(object);
    for (BasicLink* c = object->firstChild; c; c = c->nextSibling)
        if (auto* child = dynamic_cast<QelBase*>(c))
            unregisterTree(role, child);
}

}

void RootObject::local_netDelete(QelBase* object)
{
    if (!object)
        return;
    unregisterTree(theRole(), object);
    if (object->parent)
        object->remove();
    else
        delete object;
}
