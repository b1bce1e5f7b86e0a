// Every object a hostile server can spawn, left without its construct call:
// it ticks and draws in the enemy layer, and takes every call the client runs
// on its class, each on an object of its own, and a change to each state a
// script can name. The client runs each or refuses it; nothing reaches a part
// that only the construct call (or a copy) makes.
#include "bosses/BossEggCannonB.h"
#include "bosses/BossInfinichickA.h"
#include "bosses/BossIronChefWithArms.h"
#include "enemies/Football.h"
#include "engine/NetRole.h"
#include "engine/PropertyBYTE.h"
#include "engine/PropertyBool.h"
#include "engine/PropertyContainer.h"
#include "engine/PropertyDWORD.h"
#include "engine/PropertyDouble.h"
#include "engine/PropertyFloat.h"
#include "engine/PropertyInt.h"
#include "engine/PropertyPointer.h"
#include "engine/Qel.h"
#include "engine/RPC.h"
#include "engine/RuntimeClassManager.h"
#include "game/GameController.h"
#include "net/QelNetwork.h"
#include "player/AlliedGunship.h"
#include "support/HostileServerFixture.h"
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr uint32_t ADD_CHILD = 0x02468b57;
constexpr uint32_t GOTO_STATE = 0x7b13321b;
constexpr uint32_t NET_DELETE = 0x4472ef3a;
constexpr int ROOT = 1;
// The states a script names run from 0 to below this.
constexpr int STATES = 20;
// The arguments of a call are tried as zeros (null objects), then as each
// number from 1 to this (the kinds of a fire, the index of a part), with
// objects of their class that the client has.
constexpr int ARGUMENT_VALUES = 8;
// Frames that the bare object, and then the objects of a class's calls,
// tick and draw.
constexpr int FRAMES_PER_CLASS = 4;

// Every property below the container, arguments in order.
void forEachArgument(Property& container, const std::function<void(Property&)>& visit)
{
    for (BasicLink* child = container.firstChild; child; child = child->nextSibling) {
        auto* argument = static_cast<Property*>(child);
        if (argument->getClass() == &PropertyContainer::classRecord)
            forEachArgument(*argument, visit);
        else
            visit(*argument);
    }
}

class UnconstructedCallsTest : public HostileServerFixture {
protected:
    // Every registered class that a spawn can name.
    static std::vector<const RuntimeClassRecord*> objectClasses()
    {
        std::vector<const RuntimeClassRecord*> kinds;
        for (const RuntimeClassRecord* record : RuntimeClassManager::getInstance().classArray)
            if (record->isKindOf(&QelBase::classRecord) && record->hasFactory())
                kinds.push_back(record);
        return kinds;
    }

    // Every call class that runs on clients.
    static std::vector<const RuntimeClassRecord*> clientCalls()
    {
        std::vector<const RuntimeClassRecord*> calls;
        for (const RuntimeClassRecord* record : RuntimeClassManager::getInstance().classArray) {
            std::unique_ptr<RPC> call(record->create<RPC>());
            if (call && call->bRunsOnClients)
                calls.push_back(record);
        }
        return calls;
    }

    // The call as the client reads it on its object, with every argument
    // zero; null when the object is not of the call's target class.
    std::unique_ptr<RPC> callOn(const RuntimeClassRecord& kind, QelBase* target)
    {
        std::unique_ptr<RPC> call(kind.create<RPC>());
        uint8_t zeros[64] = {};
        Packet data(Packet::PACKET_NETWORK, sizeof zeros + Packet::MAX_COMPACT_BYTES);
        int id = target->objectUID;
        data.doUInt(id);
        data.doBytes(zeros, sizeof zeros);
        data.rewindToRead();
        NetRole* previous = qel->pQelNetwork->THEROLE;
        qel->pQelNetwork->THEROLE = client;
        call->serialize(&data);
        qel->pQelNetwork->THEROLE = previous;
        if (!data.hasError())
            return call;
        EXPECT_STREQ(data.getError(), "call target of the wrong class") << kind.name;
        return nullptr;
    }

    // The call's arguments become the value: numbers and flags set to it,
    // objects null for 0, else the target when it is of their class or the
    // client's object of their class with the lowest id.
    void setArguments(RPC& call, int value)
    {
        PropertyContainer arguments("", 0);
        call.addPropertiesTo(&arguments);
        forEachArgument(arguments, [&](Property& argument) {
            const RuntimeClassRecord* kind = argument.getClass();
            if (kind == &PropertyInt::classRecord)
                *static_cast<PropertyInt&>(argument).pValue = value;
            else if (kind == &PropertyFloat::classRecord)
                *static_cast<PropertyFloat&>(argument).pValue = static_cast<float>(value);
            else if (kind == &PropertyDouble::classRecord)
                *static_cast<PropertyDouble&>(argument).pValue = value;
            else if (kind == &PropertyBool::classRecord)
                *static_cast<PropertyBool&>(argument).pValue = value != 0;
            else if (kind == &PropertyDWORD::classRecord)
                *static_cast<PropertyDWORD&>(argument).pValue = static_cast<uint32_t>(value);
            else if (kind == &PropertyBYTE::classRecord)
                *static_cast<PropertyBYTE&>(argument).pValue = static_cast<uint8_t>(value);
            else if (kind == &PropertyPointer::classRecord) {
                auto& pointer = static_cast<PropertyPointer&>(argument);
                pointer.setValue(value == 0 ? nullptr : objectOfClass(*pointer.pClass, call.target));
            }
        });
    }

    // The target when it is of the class, else the client's object of the
    // class with the lowest id, or null.
    QelBase* objectOfClass(const RuntimeClassRecord& kind, QelBase* target) const
    {
        if (target->getClass()->isKindOf(&kind))
            return target;
        QelBase* found = nullptr;
        for (auto& [id, object] : client->objectMap)
            if (object->getClass()->isKindOf(&kind) && (!found || id < found->objectUID))
                found = object;
        return found;
    }

    static int countArguments(RPC& call)
    {
        PropertyContainer arguments("", 0);
        call.addPropertiesTo(&arguments);
        int count = 0;
        forEachArgument(arguments, [&count](Property&) { ++count; });
        return count;
    }

    // A new object of the class, in the enemy layer when it may stand there;
    // the rest of the message follows. Its id is set.
    ForgedMessage spawned(const RuntimeClassRecord& kind, int& id)
    {
        id = nextId();
        ForgedMessage m;
        m.spawn(kind, id);
        if (bInLayer)
            m.call(ADD_CHILD, clientController()->enemyLayer->objectUID).object(id);
        return m;
    }

    // The object ends, unless it is gone already.
    void end(int id)
    {
        if (!clientAlive() || !client->findObject(id))
            return;
        ForgedMessage m;
        m.call(NET_DELETE, ROOT).object(id);
        deliver(m);
    }

    // A session in which the client plays.
    void ensureSession()
    {
        if (clientAlive())
            return;
        if (manager)
            endAndExpectReleased();
        startSession();
    }

    // The bare object of the class ticks and draws, then each case spawns
    // one more and sends its message; the objects that took theirs tick and
    // draw together before they all end.
    void sweep(const RuntimeClassRecord& kind, const std::vector<const RuntimeClassRecord*>& calls)
    {
        ensureSession();
        int bare = spawnBare(kind);
        frames(FRAMES_PER_CLASS);
        if (!clientAlive() || !client->findObject(bare))
            return;
        ticked.insert(kind.name);
        made = {bare};
        for (const RuntimeClassRecord* callKind : calls) {
            std::unique_ptr<RPC> call = callOn(*callKind, client->findObject(bare));
            if (!call)
                continue;
            int values = countArguments(*call) > 0 ? ARGUMENT_VALUES : 0;
            for (int value = 0; value <= values; ++value)
                tryCase(kind, std::string(callKind->name) + " " + std::to_string(value),
                        [&](ForgedMessage& m, QelBase* object) {
                            call->target = object;
                            setArguments(*call, value);
                            m.call(*call);
                        });
        }
        for (int state = 1; state < STATES && clientAlive(); ++state)
            tryCase(kind, "state " + std::to_string(state), [state](ForgedMessage& m, QelBase* object) {
                m.call(GOTO_STATE, object->objectUID).integer(state).d16(0.0);
            });
        frames(FRAMES_PER_CLASS);
        for (int id : made)
            end(id);
    }

    // The first object of the class, in the enemy layer when it may stand
    // there; its id, which names no object when the class cannot be made.
    int spawnBare(const RuntimeClassRecord& kind)
    {
        int bare = 0;
        bInLayer = true;
        // A wave stands outside the tree.
        if (!deliver(spawned(kind, bare)))
            bInLayer = false;
        return bare;
    }

    void tryCase(const RuntimeClassRecord& kind, const std::string& what,
                 const std::function<void(ForgedMessage&, QelBase*)>& message)
    {
        SCOPED_TRACE(what);
        int id = 0;
        deliver(spawned(kind, id));
        QelBase* object = client->findObject(id);
        if (!object)
            return;
        ForgedMessage m;
        message(m, object);
        // A refused call leaves a client that takes it from a peer: the
        // object never ticks again.
        if (!deliver(m)) {
            end(id);
            return;
        }
        made.push_back(id);
    }

    bool bInLayer = true;
    std::vector<int> made;
    // The classes whose bare object ticked and drew, and so took the calls.
    std::set<std::string> ticked;
};

}

TEST_F(UnconstructedCallsTest, EveryCallFindsItsObjectReadyOrIsRefused)
{
    std::vector<const RuntimeClassRecord*> calls = clientCalls();
    for (const RuntimeClassRecord* kind : objectClasses()) {
        SCOPED_TRACE(std::string(kind->name) + " " + (kind->codeName ? kind->codeName : ""));
        sweep(*kind, calls);
    }
    // The sweep reached the classes whose calls once ran on parts they lacked.
    for (const RuntimeClassRecord* kind : {&BossInfinichickA::classRecord, &BossIronChefWithArms::classRecord,
                                           &BossEggCannonB::classRecord, &Football::classRecord,
                                           &AlliedGunship::classRecord})
        EXPECT_TRUE(ticked.contains(kind->name)) << kind->codeName;
    ensureSession();
    expectPlayingAndReleased();
}
