/*
 * Checks the text side of properties and their flag rules without packets. Covered: toString and
 * describe for each kind, how fromString parses and what it leaves alone on bad input, and which
 * flags keep a property out of network, save or container serialization. Also covered: the flags
 * the PropertyContainer adders choose, and how PropertyPointer names objects and enforces its
 * class. Only the pointer test starts an engine, for its resource manager.
 */
#include "engine/Context.h"
#include "engine/ContextBlender.h"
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
#include "engine/Vector3.h"
#include "support/EngineFixture.h"
#include <cstdint>
#include <cstdio>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

TEST(Property, FloatTextForms)
{
    struct Case {
        float value;
        const char* text;
    };
    // Text forms carry up to nine fractional digits, with trailing zeros cut but one digit kept.
    // 0.1f widened is 0.1000000014901..., shown as 0.100000001; 1234.5678f is 1234.5677490234375,
    // shown as 1234.567749023. A double holding 0.1 shows as 0.1, and float and double print alike
    // for the same value.
    const Case cases[] = {{0.25f, "0.25"}, {3.0f, "3.0"},     {-0.5f, "-0.5"}, {100.0f, "100.0"},
                          {1.5f, "1.5"},   {2.0f, "2.0"},     {0.0f, "0.0"},   {0.1f, "0.100000001"},
                          {-3.0f, "-3.0"}, {1234.5678f, "1234.567749023"}};
    for (const Case& c : cases) {
        float v = c.value;
        PropertyFloat p("f", 0, &v);
        EXPECT_EQ(p.toString(), c.text) << c.value;
        double d = c.value;
        PropertyDouble pd("d", 0, &d);
        EXPECT_EQ(pd.toString(), c.text) << c.value;
    }
    double precise = 0.1;
    EXPECT_EQ(PropertyDouble("d", 0, &precise).toString(), "0.1");
}

TEST(Property, TextFormsOfEveryKind)
{
    int32_t i = -42;
    uint8_t byte = 200;
    uint32_t dword = 0xBEEF;
    UColor colour = 0xFF102030;
    std::string text = "hello world";
    bool yes = true;
    bool no = false;
    struct Case {
        std::unique_ptr<Property> p;
        const char* text;
        const char* describe;
    };
    std::vector<Case> cases;
    cases.push_back({std::make_unique<PropertyInt>("i", 0, &i), "-42", "i:-42"});
    cases.push_back({std::make_unique<PropertyBYTE>("b", 0, &byte), "200", "b:200"});
    // Words and colours print as eight lower-case hex digits; describe() of a leaf is name:text.
    cases.push_back({std::make_unique<PropertyDWORD>("w", 0, &dword), "0000beef", "w:0000beef"});
    cases.push_back({std::make_unique<PropertyUColor>("c", 0, &colour), "ff102030", "c:ff102030"});
    cases.push_back({std::make_unique<PropertyUString>("s", 0, &text), "hello world", "s:hello world"});
    // A bool's text form is a single control character, unlike the true or false in describe().
    cases.push_back({std::make_unique<PropertyBool>("t", 0, &yes), "\x0e", "t:true"});
    cases.push_back({std::make_unique<PropertyBool>("f", 0, &no), "\x0d", "f:false"});
    // An empty container reads (empty) as text, and its describe() is its name followed by ().
    cases.push_back({std::make_unique<PropertyContainer>("empty", 0), "(empty)", "empty()"});
    for (const Case& c : cases) {
        EXPECT_EQ(c.p->toString(), c.text) << c.describe;
        EXPECT_EQ(c.p->describe(), c.describe);
    }
}

TEST(Property, FromTextSetsOnlyWhatParses)
{
    int32_t i = 5;
    PropertyInt pi("i", 0, &i);
    struct IntCase {
        const char* text;
        int32_t value;
    };
    // Leading spaces and a sign are accepted, and parsing stops at the first non-digit (12abc
    // gives 12). Text with no digits, empty text or a value past int32 range leaves the last
    // value, 12, in place, while INT32_MIN itself parses.
    const IntCase ints[] = {{"17", 17},   {"  -3", -3},        {"12abc", 12}, {"abc", 12},
                            {"", 12},     {"99999999999", 12}, {"+8", 8},     {"-2147483648", INT32_MIN}};
    for (const IntCase& c : ints) {
        pi.fromString(c.text);
        EXPECT_EQ(i, c.value) << c.text;
    }

    uint8_t byte = 0;
    PropertyBYTE pb("b", 0, &byte);
    // Only the low byte is kept: 300 - 256 = 44, and -1 becomes 255 the same way.
    pb.fromString("300");
    EXPECT_EQ(byte, 44) << "the low 8 bits";
    pb.fromString("-1");
    EXPECT_EQ(byte, 255);

    uint32_t dword = 0;
    PropertyDWORD pw("w", 0, &dword);
    struct HexCase {
        const char* text;
        uint32_t value;
    };
    // Hex is accepted with or without 0x and in either case. zz leaves DEADBEEF, -1 wraps to
    // FFFFFFFF, and the later rows expect that value to stay.
    const HexCase hexes[] = {{"ff", 0xFFu},      {"0x10", 0x10u}, {"DEADBEEF", 0xDEADBEEFu}, {"zz", 0xDEADBEEFu},
                             {"-1", 0xFFFFFFFFu}, {"100000000", 0xFFFFFFFFu}, {"-", 0xFFFFFFFFu}};
    for (const HexCase& c : hexes) {
        pw.fromString(c.text);
        EXPECT_EQ(dword, c.value) << c.text;
    }

    float f = 1.0f;
    PropertyFloat pf("f", 0, &f);
    pf.fromString("2.5");
    EXPECT_EQ(f, 2.5f);
    // Unparsable text leaves the float at 2.5.
    pf.fromString("nonsense");
    EXPECT_EQ(f, 2.5f);
    double d = 0.0;
    PropertyDouble pd("d", 0, &d);
    pd.fromString("-0.125");
    EXPECT_EQ(d, -0.125);

    std::string s;
    PropertyUString ps("s", 0, &s);
    ps.fromString("any text");
    EXPECT_EQ(s, "any text");
    bool b = false;
    PropertyBool pbool("b", 0, &b);
    pbool.fromString("true");
    EXPECT_FALSE(b) << "a bool is not read from text";
}

TEST(Property, FlagRules)
{
    struct Case {
        int flags;
        bool bNetwork;      // netSerialize in a network packet
        bool bSave;         // netSerialize in a save packet
        bool bContainerRead;
        bool bContainerWrite;
    };
    // isExcludedFrom(network, save) follows only the NOT_NETWORK and NOT_SAVE bits. The container
    // check takes a read flag: it drops any property with either exclusion bit, write-only ones on
    // reading and read-only ones on writing. Compression and signedness bits change none of these.
    const Case cases[] = {
        {0, true, true, true, true},
        {Property::PROPERTY_NOT_NETWORK, false, true, false, false},
        {Property::PROPERTY_NOT_SAVE, true, false, false, false},
        {Property::PROPERTY_NOT_NETWORK | Property::PROPERTY_NOT_SAVE, false, false, false, false},
        {Property::PROPERTY_WRITE_ONLY, true, true, false, true},
        {Property::PROPERTY_READ_ONLY, true, true, true, false},
        {Property::PROPERTY_COMPRESSED | Property::PROPERTY_UNSIGNED, true, true, true, true},
    };
    for (const Case& c : cases) {
        int32_t v = 0;
        PropertyInt p("v", c.flags, &v);
        EXPECT_EQ(!p.isExcludedFrom(true, false), c.bNetwork) << c.flags;
        EXPECT_EQ(!p.isExcludedFrom(false, true), c.bSave) << c.flags;
        EXPECT_EQ(p.isSerializedByContainer(true), c.bContainerRead) << c.flags;
        EXPECT_EQ(p.isSerializedByContainer(false), c.bContainerWrite) << c.flags;
    }
}

namespace {
// A property that notes when it is serialized.
class NotedProperty : public Property {
public:
    NotedProperty(std::string name, int flags, std::vector<std::string>* log) : Property(name, flags), log(log) {}
    // Logs the name instead of touching the packet, so serializeChildren can be given a null
    // packet.
    void serialize(Packet*) override { log->push_back(name); }
    std::vector<std::string>* log;
};
}

TEST(PropertyContainer, SerializesTheChildrenItsRuleLetsThrough)
{
    std::vector<std::string> log;
    PropertyContainer root("root", 0);
    root.addChild(new NotedProperty("plain", 0, &log));
    root.addChild(new NotedProperty("notNetwork", Property::PROPERTY_NOT_NETWORK, &log));
    root.addChild(new NotedProperty("writeOnly", Property::PROPERTY_WRITE_ONLY, &log));
    root.addChild(new NotedProperty("readOnly", Property::PROPERTY_READ_ONLY, &log));
    // false means writing: plain and writeOnly pass, while readOnly and notNetwork are skipped.
    // With true, readOnly takes writeOnly's place.
    root.serializeChildren(nullptr, false);
    EXPECT_EQ(log, (std::vector<std::string>{"plain", "writeOnly"}));
    log.clear();
    root.serializeChildren(nullptr, true);
    EXPECT_EQ(log, (std::vector<std::string>{"plain", "readOnly"}));
}

TEST(PropertyContainer, AddersUseTheirFlags)
{
    int32_t i = 0;
    double d = 0.0;
    float f = 0.0f;
    bool b = false;
    uint32_t w = 0;
    Vector3 v{1.5f, -2.0f, 9.0f};
    QelBase* object = nullptr;
    PropertyContainer c("c", 0);
    EXPECT_EQ(c.addPropertyInt("i", &i)->flags, 0);
    // The double and float adders give flags 4, the value the XY container's children carry, while
    // addPropertyFloat32 and the other adders give 0.
    EXPECT_EQ(c.addPropertyDouble("d", &d)->flags, 4);
    EXPECT_EQ(c.addPropertyFloat("f", &f)->flags, 4);
    EXPECT_EQ(c.addPropertyFloat32("f32", &f)->flags, 0);
    EXPECT_EQ(c.addPropertyBool("b", &b)->flags, 0);
    EXPECT_EQ(c.addPropertyDWORD("w", &w)->flags, 0);
    // addPropertyXY builds a child container over the vector with properties x and y; z does not
    // appear in its description.
    PropertyContainer* xy = c.addPropertyXY("pos", &v);
    EXPECT_EQ(xy->flags, 0);
    EXPECT_EQ(xy->describe(), "pos(x:1.5,y:-2.0)");
    EXPECT_EQ(static_cast<Property*>(xy->firstChild)->flags, 4);
    PropertyPointer* p = c.addPropertyQelBasePointer("p", &object);
    EXPECT_EQ(p->flags, 0);
    EXPECT_EQ(p->pClass, &QelBase::classRecord);
    // A non-empty container's text form is ..., unlike the (empty) of one with no children.
    // describe() joins each child's own description with commas, and the null pointer appears as
    // NULL without its name.
    EXPECT_EQ(c.toString(), "...");
    EXPECT_EQ(c.describe(), "c(i:0,d:0.0,f:0.0,f32:0.0,b:false,w:00000000,pos(x:1.5,y:-2.0),NULL)");
}

class PropertyPointerTest : public EngineFixture {};

TEST_F(PropertyPointerTest, TextFormsAndClassChecks)
{
    // Needed before qel->pResourceManager is used below.
    startEngine();
    Context texture;
    ContextBlender blender;
    qel->pResourceManager->addResource("logo", &texture);
    Context* field = nullptr;
    PropertyPointer p("ctx", 0, &field);
    // The class record comes from the field's type, here Context.
    EXPECT_EQ(p.pClass, &Context::classRecord);
    EXPECT_EQ(p.toString(), "NULL");
    EXPECT_EQ(p.describe(), "NULL");
    // Text is taken as a resource name, and toString then gives that name back. describe() shows
    // the class name and uid instead, as Context31.
    p.fromString("logo");
    EXPECT_EQ(field, &texture);
    EXPECT_EQ(p.toString(), "logo");
    texture.objectUID = 31;
    EXPECT_EQ(p.describe(), "Context31");
    p.setValue(&blender);
    EXPECT_EQ(field, &blender) << "a ContextBlender is a Context";
    char address[32];
    // A value that is not a resource prints as its address, zero-padded to at least eight hex
    // digits.
    std::snprintf(address, sizeof address, "%08lx", static_cast<unsigned long>(reinterpret_cast<uintptr_t>(&blender)));
    EXPECT_EQ(p.toString(), address) << "not a resource: its address";
    p.fromString("1234abcd");
    EXPECT_EQ(field, &blender) << "an address names nothing trusted";
    // The text 0 clears the field to null.
    p.fromString("0");
    EXPECT_EQ(field, nullptr);

    QelBase plain;
    p.setValue(&plain);
    EXPECT_EQ(field, nullptr) << "an object of another class is refused";

    ContextBlender* narrow = nullptr;
    // The narrower field type gives a narrower class record, so the Context registered as logo
    // does not fit.
    PropertyPointer q("blender", 0, &narrow);
    q.fromString("logo");
    EXPECT_EQ(narrow, nullptr) << "a resource of another class is refused";
}
