/*
 * Tests SavePacket, which writes a graph of objects linked by children and pointers and reads it
 * back as new objects. An object is written in full once, with an index, class number and state;
 * later references write just the index, and objects bound first with doObjectIndex resolve to the
 * loader's own. Loaded objects are kept in createdObjects so discardCreatedObjects can remove
 * them, also after a refused load.
 */
#include "engine/SavePacket.h"
#include "support/ProbeObjects.h"
#include "support/RoleFixture.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

class SavePacketTest : public RoleFixture {
protected:
    // A save packet reading the bytes given, as a saved game is loaded.
    std::unique_ptr<SavePacket> loading(const Bytes& bytes)
    {
        auto p = std::make_unique<SavePacket>(0, static_cast<int>(bytes.size()));
        Bytes copy = bytes;
        p->doBytes(copy.data(), static_cast<int>(copy.size()));
        p->rewindToRead();
        return p;
    }
    Bytes written(const Packet& p) { return Bytes(p.getData(), p.getData() + p.getLength()); }
    // The bytes doUInt writes for value, so expectations follow its encoding instead of assuming a
    // width.
    Bytes compact(int value)
    {
        Packet p(Packet::PACKET_NETWORK, 8);
        p.doUInt(value);
        return written(p);
    }
    Bytes join(std::initializer_list<Bytes> parts)
    {
        Bytes all;
        for (const Bytes& part : parts)
            all.insert(all.end(), part.begin(), part.end());
        return all;
    }
};

}

TEST_F(SavePacketTest, AGraphWithCyclesIsWrittenOnceAndRebuiltOnce)
{
    use(*server);
    Probe* root = make<Probe>(server.get());
    Probe* a = make<Probe>(server.get());
    Probe* b = make<Probe>(server.get());
    Probe* loose = make<Probe>(nullptr, -1); // referenced, not registered, no child
    Probe* local = make<Probe>(nullptr, -1); // an unregistered child: not saved
    root->addChild(a);
    root->addChild(b);
    root->addChild(local);
    root->partner = root;
    a->partner = b;
    b->partner = loose;
    loose->partner = a;
    root->value = 1, a->value = 2, b->value = 3, loose->value = 4;

    SavePacket save(0, -1);
    QelBase* top = root;
    // Writing follows children and partners, so the root brings in the whole graph; true means a
    // non-null object.
    EXPECT_TRUE(save.doPointer2(top));
    EXPECT_FALSE(save.hasError());
    for (Probe* p : {root, a, b, loose})
        EXPECT_EQ(p->copies, 1);
    EXPECT_EQ(local->copies, 0);
    // Four objects took indices 1 to 4, so the next is 5.
    EXPECT_EQ(save.nextIndex, 5);

    server->outgoingPacket.clear();
    auto load = loading(written(save));
    QelBase* got = nullptr;
    EXPECT_TRUE(load->doPointer2(got));
    EXPECT_FALSE(load->hasError()) << load->getError();
    EXPECT_EQ(load->remaining(), 0);
    ASSERT_EQ(load->createdObjects.size(), 4u);

    auto* root2 = dynamic_cast<Probe*>(got);
    ASSERT_NE(root2, nullptr);
    EXPECT_NE(root2, root);
    EXPECT_EQ(root2->partner, root2);
    auto* a2 = static_cast<Probe*>(root2->firstChild);
    ASSERT_NE(a2, nullptr);
    auto* b2 = static_cast<Probe*>(a2->nextSibling);
    ASSERT_NE(b2, nullptr);
    EXPECT_EQ(b2->nextSibling, nullptr);
    auto* loose2 = b2->partner;
    ASSERT_NE(loose2, nullptr);
    EXPECT_EQ(a2->partner, b2);
    EXPECT_EQ(loose2->partner, a2);
    EXPECT_EQ(loose2->parent, nullptr);
    // All four values in one check: 1, 2, 3 and 4 as the digits of 1234.
    EXPECT_EQ(root2->value * 1000 + a2->value * 100 + b2->value * 10 + loose2->value, 1234);
    for (Probe* p : {root2, a2, b2, loose2})
        EXPECT_EQ(p->copies, 1);

    // Registered objects are registered again under new ids; the loose one is not.
    for (Probe* p : {root2, a2, b2}) {
        EXPECT_GT(p->objectUID, 0);
        EXPECT_EQ(server->findObject(p->objectUID), p);
    }
    EXPECT_EQ(loose2->objectUID, -1);
    EXPECT_NE(root2->objectUID, root->objectUID);

    // Discarding takes the three loaded registered objects out of the server's map, so it is back
    // to the three originals.
    load->discardCreatedObjects();
    EXPECT_TRUE(load->createdObjects.empty());
    EXPECT_EQ(server->objectMap.size(), 3u);
}

TEST_F(SavePacketTest, LaterReferencesAreIndicesAndNullIsOneByte)
{
    use(*server);
    Probe* leaf = make<Probe>(nullptr, -1);
    Probe* other = make<Probe>(nullptr, -1);
    leaf->value = 5;
    SavePacket save(0, -1);
    QelBase* object = leaf;
    for (int i = 0; i < 3; ++i)
        save.doPointer2(object);
    QelBase* none = nullptr;
    EXPECT_FALSE(save.doPointer2(none));
    save.doObjectIndex(leaf);
    save.doObjectIndex(other);
    // Index, class number, the bit byte (no children, not registered), value,
    // null partner; then the index twice; null; 0 for a bound object; the next index.
    Bytes expected = join({{0x01}, compact(Probe::classRecord.index), {0x00, 0x05, 0x00}, {0x01, 0x01}, {0x00},
                           {0x00}, {0x02}});
    EXPECT_EQ(written(save), expected);
    EXPECT_TRUE(save.flags & Packet::PACKET_SAVE);
}

TEST_F(SavePacketTest, BoundObjectsResolveToTheOnesTheLoaderHas)
{
    use(*server);
    Probe* player = make<Probe>(nullptr, -1);
    Probe* ship = make<Probe>(nullptr, -1);
    ship->partner = player;
    SavePacket save(0, -1);
    // Binding must happen at the same point on both sides: the saver binds player before writing
    // ship, so the loader binds its own player first and ship's partner resolves to it.
    save.doObjectIndex(player);
    QelBase* object = ship;
    save.doPointer2(object);

    Probe* loadersPlayer = make<Probe>(nullptr, -1);
    auto load = loading(written(save));
    load->doObjectIndex(loadersPlayer);
    QelBase* got = nullptr;
    load->doPointer2(got);
    EXPECT_FALSE(load->hasError());
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(static_cast<Probe*>(got)->partner, loadersPlayer);
    load->discardCreatedObjects();
}

TEST_F(SavePacketTest, DamagedSavedStatesAreRefused)
{
    use(*server);
    Bytes probe = compact(Probe::classRecord.index);
    struct Case {
        const char* what;
        Bytes bytes;
    };
    const Case cases[] = {
        {"index out of order", join({{0x02}, probe, {0x00, 0x05, 0x00}})},
        {"class number beyond the table", join({{0x01}, compact(100000)})},
        {"a call class", join({{0x01}, compact(RPC::classRecord.index)})},
        {"a class without factory", join({{0x01}, compact(Property::classRecord.index)})},
        {"state cut short", join({{0x01}, probe, {0x00}})},
        {"partner index out of order", join({{0x01}, probe, {0x00, 0x05, 0x03}})},
        {"a child that is the object itself", join({{0x01}, probe, {0x01, 0x01}})},
    };
    for (const Case& c : cases) {
        auto load = loading(c.bytes);
        QelBase* got = nullptr;
        load->doPointer2(got);
        EXPECT_TRUE(load->hasError()) << c.what;
        load->discardCreatedObjects();
    }
}

TEST_F(SavePacketTest, NestingDeeperThanTheLimitIsRefused)
{
    use(*server);
    std::vector<Probe*> chain;
    // MAX_DEPTH + 1 probes, each the partner of the one before, so writing from the first nests
    // one level past the limit.
    for (int i = 0; i <= SavePacket::MAX_DEPTH; ++i) {
        chain.push_back(make<Probe>(nullptr, -1));
        if (i > 0)
            chain[static_cast<size_t>(i - 1)]->partner = chain.back();
    }
    SavePacket save(0, -1);
    QelBase* first = chain.front();
    save.doPointer2(first);
    EXPECT_TRUE(save.hasError());

    // The same chain as data: every partner a new object.
    Packet deep(Packet::PACKET_SAVE, -1);
    // Each entry's partner field is the next entry's leading index, a new object, so every entry
    // nests one level deeper than the last.
    for (int i = 1; i <= SavePacket::MAX_DEPTH + 1; ++i) {
        int classNumber = Probe::classRecord.index, value = 0;
        bool bChildren = false;
        deep.doUInt(i);
        deep.doUInt(classNumber);
        deep.doBool(bChildren);
        deep.doInt(value);
    }
    auto load = loading(written(deep));
    QelBase* got = nullptr;
    load->doPointer2(got);
    EXPECT_TRUE(load->hasError());
    // The load stops at MAX_DEPTH created objects, one short of the entries written.
    EXPECT_EQ(load->createdObjects.size(), static_cast<size_t>(SavePacket::MAX_DEPTH));
    load->discardCreatedObjects();
}
