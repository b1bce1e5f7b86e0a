#pragma once
#include "engine/Packet.h"
#include <unordered_map>
#include <vector>

// The packet of saved games. Object references carry the objects themselves:
// the first reference to an object writes a new table index, its class number,
// its state (netCopy) and whether it was registered with the role; every later
// reference writes the index alone. Reading rebuilds the objects in the same
// order, cycles included, and registers those that were registered under new
// ids. Index 0 is null.
class SavePacket : public Packet {
public:
    // Object graphs nest no deeper than this; deeper data is refused.
    static constexpr int MAX_DEPTH = 1000;

    // The flags given plus the save flag; a negative capacity gives the default.
    SavePacket(int flags, int capacity);

    // Binds an object that both sides have already to the next index, so that
    // later references resolve to it: writing, its new index, or 0 when it has
    // one; reading, an unbound index is bound to the object given.
    void doObjectIndex(QelBase* object);
    using Packet::doPointer2;
    bool doPointer2(QelBase*& object) override;

    // After a saved game was refused: unregisters and deletes every object this
    // packet created while reading. Objects it did not create are kept, also
    // those that the data linked under created ones.
    void discardCreatedObjects();

    std::unordered_map<QelBase*, int> objectTable;
    std::unordered_map<int, QelBase*> indexTable;
    int nextIndex = 1;
    // The objects created while reading, in order.
    std::vector<QelBase*> createdObjects;

private:
    bool writeObject(QelBase* object);
    bool readObject(QelBase*& object);
    // Reading: index must be the next one handed out; it then is bound to object.
    bool bindNext(int index, QelBase* object);

    int depth = 0;
};
