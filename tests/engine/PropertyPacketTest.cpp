/*
 * Checks the byte form each property kind, object and pointer writes into a Packet, and that
 * reading those bytes back restores the value. A test writes through a property or object into a
 * fresh packet and compares written() with an expected byte list. It then hands readBack()'s copy
 * to a second property or object and checks its fields and the packet's error state. use() picks
 * the server or client side before a write or read, so pairs made by twins() resolve to the
 * partner on the reading side. Fatal writes are checked with EXPECT_EXIT for exit code 255 and a
 * message.
 */
#include "engine/ObjectPointer.h"
#include "engine/PropertyBYTE.h"
#include "engine/PropertyBool.h"
#include "engine/PropertyContainer.h"
#include "engine/PropertyDWORD.h"
#include "engine/PropertyDouble.h"
#include "engine/PropertyFloat.h"
#include "engine/PropertyInt.h"
#include "engine/PropertyPointer.h"
#include "engine/PropertyUColor.h"
#include "engine/PropertyUString.h"
#include "engine/Qel.h"
#include "engine/ResourceManager.h"
#include "engine/SavePacket.h"
#include "support/ProbeObjects.h"
#include "support/RoleFixture.h"
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// Copies exactly getLength() bytes from getData(), so one EXPECT_EQ compares the whole written
// form with a byte list.
Bytes written(const Packet& p) { return Bytes(p.getData(), p.getData() + p.getLength()); }

// The packet's bytes as a packet of the same kind that reads them.
std::unique_ptr<Packet> readBack(const Packet& p)
{
    auto copy = p.concatenate(p, 0, 0);
    // The copy is read from its first byte. The round-trip cases then expect remaining() to be 0,
    // meaning the reader consumed exactly what the writer produced.
    copy->rewindToRead();
    return copy;
}

class PropertyPacketTest : public RoleFixture {};

}

TEST_F(PropertyPacketTest, EveryKindMovesItsFieldInItsOwnForm)
{
    // Holds every field the table can touch, one record for the writer and one for the reader. f32
    // and d32 hold the uncompressed variants, so they never share storage with the compressed
    // fields.
    struct Fields {
        float f = 0, f32 = 0;
        double d = 0, d32 = 0;
        int32_t i = 0, u = 0;
        bool b = false;
        uint8_t byte = 0;
        uint32_t dword = 0, colour = 0;
        std::string text;
        Probe* pointer = nullptr;
    };
    // Each property is created over a Fields record, so the same table writes
    // one record and reads into another.
    struct Case {
        const char* what;
        std::function<Property*(Fields&)> make;
        std::function<void(Fields&)> set;
        // Multi-byte raw values are written least significant byte first. For example, the dword
        // 0x11223344 appears as 44 33 22 11, and the raw float 1234.5678f (bits 0x449A522B) as 2B
        // 52 9A 44.
        Bytes bytes;
        std::function<void(const Fields&)> check;
    };
    // The compressed float drops the fraction in two bytes (1234.5678 reads back as 1234.0), while
    // the raw float keeps all 32 bits. A double without compression travels as a 4-byte float, so
    // 0.1 reads back as 0.1f widened. The unsigned 300 takes AC 02: seven bits per byte, with the
    // high bit set while more bytes follow. The string is a length byte, then each character mixed
    // with Packet::TEXT_MIX.
    const Case cases[] = {
        {"compressed float", [](Fields& v) { return new PropertyFloat("f", Property::PROPERTY_COMPRESSED, &v.f); },
         [](Fields& v) { v.f = 1234.5678f; }, {0xD2, 0x64}, [](const Fields& v) { EXPECT_EQ(v.f, 1234.0f); }},
        {"raw float", [](Fields& v) { return new PropertyFloat("f", 0, &v.f32); },
         [](Fields& v) { v.f32 = 1234.5678f; }, {0x2B, 0x52, 0x9A, 0x44},
         [](const Fields& v) { EXPECT_EQ(v.f32, 1234.5678f); }},
        {"compressed double", [](Fields& v) { return new PropertyDouble("d", Property::PROPERTY_COMPRESSED, &v.d); },
         [](Fields& v) { v.d = -2.5; }, {0x00, 0xC1}, [](const Fields& v) { EXPECT_EQ(v.d, -2.5); }},
        {"double", [](Fields& v) { return new PropertyDouble("d", 0, &v.d32); }, [](Fields& v) { v.d32 = 0.1; },
         {0xCD, 0xCC, 0xCC, 0x3D}, [](const Fields& v) { EXPECT_EQ(v.d32, static_cast<double>(0.1f)); }},
        {"int", [](Fields& v) { return new PropertyInt("i", 0, &v.i); }, [](Fields& v) { v.i = -5; }, {0x45},
         [](const Fields& v) { EXPECT_EQ(v.i, -5); }},
        {"unsigned int", [](Fields& v) { return new PropertyInt("u", Property::PROPERTY_UNSIGNED, &v.u); },
         [](Fields& v) { v.u = 300; }, {0xAC, 0x02}, [](const Fields& v) { EXPECT_EQ(v.u, 300); }},
        {"bool", [](Fields& v) { return new PropertyBool("b", 0, &v.b); }, [](Fields& v) { v.b = true; }, {0x01},
         [](const Fields& v) { EXPECT_TRUE(v.b); }},
        {"byte", [](Fields& v) { return new PropertyBYTE("c", 0, &v.byte); }, [](Fields& v) { v.byte = 0xFE; },
         {0xFE}, [](const Fields& v) { EXPECT_EQ(v.byte, 0xFE); }},
        {"dword", [](Fields& v) { return new PropertyDWORD("w", 0, &v.dword); },
         [](Fields& v) { v.dword = 0x11223344; }, {0x44, 0x33, 0x22, 0x11},
         [](const Fields& v) { EXPECT_EQ(v.dword, 0x11223344u); }},
        {"colour", [](Fields& v) { return new PropertyUColor("c", 0, &v.colour); },
         [](Fields& v) { v.colour = 0xFF102030; }, {0x30, 0x20, 0x10, 0xFF},
         [](const Fields& v) { EXPECT_EQ(v.colour, 0xFF102030u); }},
        {"string", [](Fields& v) { return new PropertyUString("s", 0, &v.text); }, [](Fields& v) { v.text = "A"; },
         {0x01, 0x41 ^ Packet::TEXT_MIX}, [](const Fields& v) { EXPECT_EQ(v.text, "A"); }},
        {"null pointer", [](Fields& v) { return new PropertyPointer("p", 0, &v.pointer); },
         [](Fields& v) { v.pointer = nullptr; }, {0x00}, [](const Fields& v) { EXPECT_EQ(v.pointer, nullptr); }},
    };
    for (const Case& c : cases) {
        Fields out, in;
        c.set(out);
        in.pointer = reinterpret_cast<Probe*>(&in); // overwritten by the null read
        // Two properties of the same kind, one over each record, so the check sees only what
        // crossed through the bytes.
        std::unique_ptr<Property> writer(c.make(out)), reader(c.make(in));
        Packet p(Packet::PACKET_NETWORK, -1);
        writer->serialize(&p);
        EXPECT_EQ(written(p), c.bytes) << c.what;
        auto back = readBack(p);
        reader->serialize(back.get());
        // An error or leftover bytes would mean the reader and writer disagree on the length of
        // the form.
        EXPECT_FALSE(back->hasError()) << c.what;
        EXPECT_EQ(back->remaining(), 0) << c.what;
        c.check(in);
    }
}

TEST_F(PropertyPacketTest, RawFloatsFromOutsideMustBeNumbers)
{
    float value = 1.0f;
    // The three patterns are a quiet NaN and positive and negative infinity. Reading each as a raw
    // float marks the packet in error and sets the field to 0.
    for (uint32_t raw : {0x7FC00000u, 0x7F800000u, 0xFF800000u}) {
        Packet p(Packet::PACKET_NETWORK, -1);
        p.doInt32(raw);
        auto back = readBack(p);
        PropertyFloat("f", 0, &value).serialize(back.get());
        EXPECT_TRUE(back->hasError()) << raw;
        EXPECT_EQ(value, 0.0f);
    }
}

TEST_F(PropertyPacketTest, ContainersLeaveOutWhatTheFlagsExclude)
{
    struct Case {
        int flags;
        bool bWritten;
        bool bRead;
    };
    // Each row is tried under both packet kinds. The not-network and not-save flags drop the field
    // from a container whatever the packet; write-only keeps it only when writing, and read-only
    // only when reading.
    const Case cases[] = {
        {0, true, true},
        {Property::PROPERTY_NOT_NETWORK, false, false},
        {Property::PROPERTY_NOT_SAVE, false, false},
        {Property::PROPERTY_WRITE_ONLY, true, false},
        {Property::PROPERTY_READ_ONLY, false, true},
    };
    for (int packetFlags : {Packet::PACKET_NETWORK, Packet::PACKET_SAVE}) {
        for (const Case& c : cases) {
            int value = 7, readValue = -1;
            PropertyContainer writer("w", 0), reader("r", 0);
            writer.addChild(new PropertyInt("v", c.flags, &value));
            reader.addChild(new PropertyInt("v", c.flags, &readValue));
            Packet p(packetFlags, -1);
            writer.serialize(&p);
            // The int 7 takes one byte, so the length shows whether the container wrote the field.
            EXPECT_EQ(p.getLength(), c.bWritten ? 1 : 0) << c.flags;
            // When the writer left the field out, a 7 is appended by hand so a reader that does
            // read the field finds a value. readValue then shows 7 only where reading is allowed
            // and stays -1 elsewhere.
            if (!c.bWritten) {
                int filler = 7;
                p.doInt(filler);
            }
            auto back = readBack(p);
            reader.serialize(back.get());
            EXPECT_EQ(readValue, c.bRead ? 7 : -1) << c.flags;
        }
    }
}

TEST_F(PropertyPacketTest, AnObjectDescribesItsStateAndItsChildren)
{
    use(*server);
    Probe* probe = make<Probe>(nullptr, -1);
    probe->objectUID = 42; // never travels
    probe->state = 7;
    probe->timeInState = 1.5;
    probe->stateGoto = 9; // nor do the pending change and its delay
    probe->stateLeft = 3.0;

    Packet plain(Packet::PACKET_NETWORK, -1);
    probe->netSerialize(&plain);
    // State 7 in one byte, then timeInState 1.5 as the half-float 0x3E00 (least significant byte
    // first), then 0 for no children. objectUID and the pending goto are absent.
    EXPECT_EQ(written(plain), (Bytes{0x07, 0x00, 0x3E, 0x00}));

    Probe* child = make<Probe>(nullptr, -1);
    probe->addChild(child);
    Packet network(Packet::PACKET_NETWORK, -1);
    probe->netSerialize(&network);
    // The children bit is set; the list of registered children is empty.
    EXPECT_EQ(written(network), (Bytes{0x07, 0x00, 0x3E, 0x01, 0x00}));
    probe->removeChild(child);

    // Self-describing packets put four marker bytes, FB FC FD FE, between the state and the
    // children flag. The reader checks them, which the corrupted copy below relies on.
    Packet described(Packet::PACKET_NETWORK | Packet::PACKET_SELF_DESCRIBING, -1);
    probe->netSerialize(&described);
    EXPECT_EQ(written(described), (Bytes{0x07, 0x00, 0x3E, 0xFB, 0xFC, 0xFD, 0xFE, 0x00}));
    Probe* copy = make<Probe>(nullptr, -1);
    auto back = readBack(described);
    copy->netSerialize(back.get());
    EXPECT_FALSE(back->hasError());
    EXPECT_EQ(copy->state, 7);
    EXPECT_EQ(copy->timeInState, 1.5);
    // The uid is not part of the form, so the copy keeps its own -1.
    EXPECT_EQ(copy->objectUID, -1);

    Bytes wrongMarker = written(described);
    // Index 3 is the first marker byte; changing it makes the reader flag the packet as in error.
    wrongMarker[3] = 0xFA;
    Packet bad(Packet::PACKET_NETWORK | Packet::PACKET_SELF_DESCRIBING, 8);
    bad.doBytes(wrongMarker.data(), 8);
    bad.rewindToRead();
    copy->netSerialize(&bad);
    EXPECT_TRUE(bad.hasError());
}

TEST_F(PropertyPacketTest, CopyStateCarriesRegisteredChildrenByReference)
{
    auto [parent, parentTwin] = twins<Probe>();
    auto [child, childTwin] = twins<Probe>();
    Probe* local = make<Probe>(nullptr, -1);
    parent->addChild(local);
    // parent gets one child made with no server and one from a twin pair. Only the paired child is
    // expected to arrive as the twin's first child.
    parent->addChild(child);
    parent->value = 11;
    parent->partner = child;
    use(*server);
    Packet p(Packet::PACKET_NETWORK, -1);
    // Written on the server side and read on the client side, so child and partner travel as
    // references and come back as childTwin.
    parent->netCopy(&p);
    use(*client);
    auto back = readBack(p);
    parentTwin->netCopy(back.get());
    EXPECT_FALSE(back->hasError());
    EXPECT_EQ(parentTwin->firstChild, childTwin);
    EXPECT_EQ(parentTwin->value, 11);
    EXPECT_EQ(parentTwin->partner, childTwin);

    // A reference to the object itself as its own child is refused.
    Packet loop(Packet::PACKET_NETWORK, -1);
    // A hand-made form: children flag true, then a reference to the reading object itself as its
    // child. netCopy must mark this as an error instead of linking the object under itself.
    bool bChildren = true;
    loop.doBool(bChildren);
    QelBase* self = parentTwin;
    loop.doPointer2(self);
    auto loopBack = readBack(loop);
    parentTwin->netCopy(loopBack.get());
    EXPECT_TRUE(loopBack->hasError());
    parent->removeChild(local);
}

TEST_F(PropertyPacketTest, PointersAreCheckedAgainstTheirClass)
{
    auto [probe, probeTwin] = twins<Probe>();
    Stranger* stranger = make<Stranger>(server.get());
    // The client holds an object with the stranger's uid, so the refusal below comes from the
    // class check, not from an unknown uid.
    make<Stranger>(client.get(), stranger->objectUID);
    use(*server);
    QelBase* field = stranger;
    Packet p(Packet::PACKET_NETWORK, -1);
    // Written with the QelBase class record, so any object goes out. The reader's field is Probe*,
    // and a Stranger arriving there is refused with an error and a null field.
    PropertyPointer("p", 0, &field, &QelBase::classRecord).serialize(&p);
    use(*client);
    Probe* typed = probeTwin;
    auto back = readBack(p);
    PropertyPointer("p", 0, &typed).serialize(back.get());
    EXPECT_TRUE(back->hasError());
    EXPECT_EQ(typed, nullptr);

    ObjectPointer pointer;
    // ObjectPointer carries the same reference form; the server-side probe arrives as its client
    // partner.
    pointer.set(probe);
    use(*server);
    Packet q(Packet::PACKET_NETWORK, -1);
    pointer.serialize(&q);
    use(*client);
    ObjectPointer received;
    auto qBack = readBack(q);
    received.serialize(qBack.get());
    EXPECT_EQ(received.get(), probeTwin);
    pointer.set(nullptr);
    received.set(nullptr);
}

TEST_F(PropertyPacketTest, RawPointersAreNeverTakenFromSavedGames)
{
    use(*server);
    Probe* target = nullptr;
    SavePacket save(0, -1);
    int value = 0;
    // A save packet holds a plain 0 where a raw pointer would be. Reading it with
    // PROPERTY_RAW_POINTER_IN_SAVE flags an error rather than using the number.
    save.doUInt(value);
    auto back = readBack(save);
    PropertyPointer raw("p", Property::PROPERTY_RAW_POINTER_IN_SAVE, &target);
    raw.serialize(back.get());
    EXPECT_TRUE(back->hasError());

    Probe* someone = make<Probe>(nullptr, -1);
    // Writing a non-null pointer with that flag into a save packet ends the process with code 255
    // and a message naming the flag.
    EXPECT_EXIT(
        {
            Probe* field = someone;
            SavePacket out(0, -1);
            PropertyPointer("p", Property::PROPERTY_RAW_POINTER_IN_SAVE, &field).serialize(&out);
        },
        testing::ExitedWithCode(255), "PROPERTY_RAW_POINTER_IN_SAVE");

    // In network packets it is an ordinary reference.
    Packet p(Packet::PACKET_NETWORK, -1);
    // The same flag in a network packet: a null target writes the single 0 byte of a null
    // reference.
    PropertyPointer("p", Property::PROPERTY_RAW_POINTER_IN_SAVE, &target).serialize(&p);
    EXPECT_EQ(written(p), Bytes{0x00});
}

TEST_F(PropertyPacketTest, ResourcesTravelByName)
{
    Probe* sprite = make<Probe>(nullptr, -1);
    Probe* nameless = make<Probe>(nullptr, -1);
    // Registers sprite under a name; nameless stays unregistered for the fatal case below.
    qel->pResourceManager->addResource("bulletMachineGun:5", sprite);
    QelBase* field = sprite;
    Packet p(Packet::PACKET_NETWORK, -1);
    // PROPERTY_RESOURCE sends the pointer as its resource name. Reading looks the name up again
    // and gives back the same sprite.
    PropertyPointer("pSkin", Property::PROPERTY_RESOURCE, &field, &QelBase::classRecord).serialize(&p);
    QelBase* got = nullptr;
    auto back = readBack(p);
    PropertyPointer("pSkin", Property::PROPERTY_RESOURCE, &got, &QelBase::classRecord).serialize(back.get());
    EXPECT_EQ(got, sprite);

    Packet unknown(Packet::PACKET_NETWORK, -1);
    std::string name = "noSuchSprite";
    // The manager holds no object by this name, so reading it is an error and sets the field to
    // null.
    unknown.doUString(name);
    auto unknownBack = readBack(unknown);
    unknownBack->doResourcePointer2(got);
    EXPECT_TRUE(unknownBack->hasError());
    EXPECT_EQ(got, nullptr);

    // An object with no resource name cannot be written as a resource: the process exits with 255
    // and an empty-name message.
    EXPECT_EXIT(
        {
            QelBase* object = nameless;
            Packet out(Packet::PACKET_NETWORK, -1);
            out.doResourcePointer2(object);
        },
        testing::ExitedWithCode(255), "name.empty");
}

TEST_F(PropertyPacketTest, TheStateMachineTravelsAsNumberAndTime)
{
    Probe a, b;
    a.state = -3;
    a.timeInState = 0.3;
    Packet p(Packet::PACKET_NETWORK, -1);
    a.serializeState(&p);
    // State -3 in one byte (the same form that gave 45 for -5 in the table above), then the time
    // as a half-float: CC 34 for 0x34CC.
    EXPECT_EQ(written(p), (Bytes{0x43, 0xCC, 0x34}));
    auto back = readBack(p);
    b.serializeState(back.get());
    EXPECT_EQ(b.state, -3);
    // 0.3 has no exact half-float form, so the read-back time is compared with the value of
    // 0x34CC, not with 0.3.
    EXPECT_FLOAT_EQ(static_cast<float>(b.timeInState), Packet::halfToFloat(0x34CC));
}
