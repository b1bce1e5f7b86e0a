/*
 * Writes and reads object graphs for saved games, giving each object an index the first time it is
 * met. objectTable, indexTable and nextIndex are shared across calls, so writer and reader must
 * visit objects in the same order. doPointer2 bounds the nesting and dispatches to writeObject or
 * readObject, and objects made while reading are kept so that discardCreatedObjects can undo a
 * refused load.
 */
#include "engine/SavePacket.h"
#include "engine/NetRole.h"
#include "engine/QelBase.h"
#include <unordered_set>

SavePacket::SavePacket(int flags, int capacity) : Packet(flags | PACKET_SAVE, capacity) {}

void SavePacket::doObjectIndex(QelBase* object)
{
    if (bWriting) {
        int index = 0;
        // Writing 0 for an object already indexed keeps the reader from binding it a second time;
        // the reader skips index 0 and indexes already bound.
        if (objectTable.emplace(object, nextIndex).second)
            index = nextIndex++;
        doUInt(index);
        return;
    }
    int index = 0;
    doUInt(index);
    if (index != 0 && !indexTable.count(index))
        bindNext(index, object);
}

bool SavePacket::bindNext(int index, QelBase* object)
{
    // Indexes are handed out 1, 2, 3 in order on both sides, so any other number means the data
    // does not follow the writer's sequence.
    if (index != nextIndex) {
        fail("saved object index out of order");
        return false;
    }
    indexTable[index] = object;
    ++nextIndex;
    return true;
}

bool SavePacket::doPointer2(QelBase*& object)
{
    if (depth >= MAX_DEPTH) {
        fail("saved objects nested too deeply");
        // Reading sets the pointer to null on refusal, as every failed read does.
        if (!bWriting)
            object = nullptr;
        return false;
    }
    ++depth;
    bool bObject = bWriting ? writeObject(object) : readObject(object);
    --depth;
    return bObject;
}

// Index; for an object met the first time, then its class number, its state
// and one bit: registered with the role.
bool SavePacket::writeObject(QelBase* object)
{
    if (!object) {
        int none = 0;
        doUInt(none);
        return false;
    }
    auto [entry, bNew] = objectTable.emplace(object, nextIndex);
    doUInt(entry->second);
    // A repeated reference writes its index and nothing more, which is how cycles end.
    if (!bNew)
        return true;
    ++nextIndex;
    const RuntimeClassRecord* record = object->getClass();
    doClassID(record, QelBase::classRecord);
    object->netCopy(this);
    bool bRegistered = object->objectUID > 0;
    doBool(bRegistered);
    return true;
}

bool SavePacket::readObject(QelBase*& object)
{
    object = nullptr;
    int index = 0;
    doUInt(index);
    if (index == 0 || hasError())
        return false;
    if (auto known = indexTable.find(index); known != indexTable.end()) {
        object = known->second;
        return object != nullptr;
    }
    const RuntimeClassRecord* record = nullptr;
    doClassID(record, QelBase::classRecord);
    QelBase* created = record ? record->create<QelBase>() : nullptr;
    if (!created) {
        fail("saved object of a class that cannot be made");
        return false;
    }
    // Entered before its state, so references back to it resolve.
    if (!bindNext(index, created)) {
        // It is not yet in createdObjects, so it is deleted here, as nothing else holds it.
        delete created;
        return false;
    }
    // Recorded before its state is read, so discardCreatedObjects also finds objects whose state
    // fails to read.
    createdObjects.push_back(created);
    created->netCopy(this);
    bool bRegistered = false;
    doBool(bRegistered);
    object = created;
    if (hasError() || !bRegistered)
        return true;
    NetRole* role = theRole();
    if (!role) {
        fail("no role to register loaded objects with");
        return true;
    }
    created->netPostReplicate();
    created->local_onLoaded();
    role->registerObject(created, 0);
    return true;
}

void SavePacket::discardCreatedObjects()
{
    NetRole* role = theRole();
    std::unordered_set<BasicLink*> created(createdObjects.begin(), createdObjects.end());
    for (QelBase* object : createdObjects) {
        // Unregisters only when the role maps the object's id to this very object.
        if (object->isValidUID() && role && role->findObject(object->objectUID) == object)
            role->unregisterObject(object);
        for (BasicLink* child = object->firstChild; child;) {
            BasicLink* next = child->nextSibling;
            // Children the packet did not create are detached so that they are kept when their
            // created parent is deleted.
            if (!created.count(child))
                object->removeChild(child);
            child = next;
        }
    }
    // Each created object goes either by itself or with its created parent.
    std::vector<QelBase*> tops;
    for (QelBase* object : createdObjects)
        if (!object->parent || !created.count(object->parent))
            tops.push_back(object);
    for (QelBase* object : tops) {
        if (object->parent)
            object->parent->removeChild(object);
        delete object;
    }
    createdObjects.clear();
    indexTable.clear();
}
