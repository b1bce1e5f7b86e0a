/*
 * Tests the network copy of a ChildGroup whose children are ObjectLinkNode links, between the
 * server and client roles of RoleFixture. written serializes a group on the server and rewinds the
 * packet. readOnClient reads the same packet into a client group and requires it to be consumed
 * exactly, without error. twins yields an object pair in which first is used on the server and
 * second is expected on the client.
 */
#include "effects/ChildGroup.h"
#include "engine/Packet.h"
#include "game/ObjectLinkNode.h"
#include "support/RoleFixture.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

class ChildGroupTest : public RoleFixture {
protected:
    // The group's links as the objects they point at.
    static std::vector<QelBase*> links(const ChildGroup& group)
    {
        std::vector<QelBase*> targets;
        // Every child is assumed to be an ObjectLinkNode.
        for (BasicLink* node = group.firstChild; node; node = node->nextSibling)
            targets.push_back(static_cast<ObjectLinkNode*>(node)->get());
        return targets;
    }
    // The group's copy written on the server, and its length in bytes.
    std::unique_ptr<Packet> written(ChildGroup& group)
    {
        use(*server);
        auto packet = std::make_unique<Packet>(Packet::PACKET_NETWORK, -1);
        group.netCopy(packet.get());
        packet->rewindToRead();
        return packet;
    }
    void readOnClient(ChildGroup& group, Packet& packet)
    {
        use(*client);
        group.netCopy(&packet);
        EXPECT_FALSE(packet.hasError());
        // A nonzero remainder would mean the reader and writer disagree on the layout.
        EXPECT_EQ(packet.remaining(), 0);
    }
};

}

TEST_F(ChildGroupTest, LinksTravelAsObjectIdsInOrder)
{
    auto a = twins<QelBase>(), b = twins<QelBase>(), c = twins<QelBase>();
    ChildGroup onServer, onClient;
    for (QelBase* object : {a.first, b.first, c.first})
        onServer.addChild(new ObjectLinkNode(object));
    auto packet = written(onServer);
    readOnClient(onClient, *packet);
    EXPECT_EQ(links(onClient), (std::vector<QelBase*>{a.second, b.second, c.second}));

    auto again = written(onServer);
    readOnClient(onClient, *again);
    // Reading appends and does not clear the group: 3 links plus 3 more make 6.
    EXPECT_EQ(links(onClient).size(), 6u) << "links already held stay";
}

TEST_F(ChildGroupTest, EmptyAndDeadGroupsWriteOnlyTheirMarkers)
{
    ChildGroup empty, dead, onClient;
    auto held = twins<QelBase>();
    onClient.addChild(new ObjectLinkNode(held.second));
    auto emptyCopy = written(empty);
    EXPECT_EQ(emptyCopy->getLength(), 1) << "one bit";
    readOnClient(onClient, *emptyCopy);
    // The client's single link survives reading the empty copy.
    EXPECT_EQ(links(onClient), (std::vector<QelBase*>{held.second})) << "a false bit leaves the group alone";

    // Neither the null link nor this object is written as an id, so only the markers go out.
    dead.addChild(new ObjectLinkNode(nullptr));
    dead.addChild(new ObjectLinkNode(make<QelBase>(nullptr, -1)));
    auto deadCopy = written(dead);
    EXPECT_EQ(deadCopy->getLength(), 2) << "the bit and the ending null";
    readOnClient(onClient, *deadCopy);
    // A true bit followed at once by the terminator adds nothing, leaving the one link held.
    EXPECT_EQ(links(onClient).size(), 1u);
}

TEST_F(ChildGroupTest, AnUnknownIdBecomesALinkToNothing)
{
    auto known = twins<QelBase>();
    // This object exists only on the server, so the client has no object for its id.
    auto unknown = make<QelBase>(server.get());
    ChildGroup onServer, onClient;
    onServer.addChild(new ObjectLinkNode(unknown));
    onServer.addChild(new ObjectLinkNode(known.first));
    auto packet = written(onServer);
    readOnClient(onClient, *packet);
    // The link with no target is kept as a null entry, so the order of the remaining links is
    // preserved.
    EXPECT_EQ(links(onClient), (std::vector<QelBase*>{nullptr, known.second}));
    // firstTarget gives nullptr here, where the first link points at nothing.
    EXPECT_EQ(ObjectLinkNode::firstTarget(onClient), nullptr);
}
