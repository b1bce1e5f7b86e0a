/*
 * Tests the runtime class registry: records link into a manager when constructed and unlink when
 * destroyed, derive ids from their names, and are sorted, numbered and checked for repeated names,
 * ids or code names by buildClassArray. Lookups by index, name, code name and id, and creation
 * through factories, are tested before and after builds. Most tests use a private TestRegistry so
 * they never add to the program's singleton; the last two check that singleton against a table of
 * the engine's registrations.
 */
#include "engine/BasicLink.h"
#include "engine/Context.h"
#include "engine/ContextBlender.h"
#include "engine/QelBase.h"
#include "engine/QelBasePointer.h"
#include "engine/RegisteredClass.h"
#include "engine/RuntimeClassManager.h"
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {
// Records registered with a registry of the test's own.
struct TestRegistry {
    RuntimeClassManager manager;
    // Members are destroyed in reverse order, so every record unlinks itself while manager still
    // exists.
    std::vector<std::unique_ptr<RuntimeClassRecord>> records;

    // Links a new record into manager, with the fifth constructor argument always null; the
    // returned pointer stays valid as the vector grows, because unique_ptr keeps each record in
    // place.
    const RuntimeClassRecord* add(const char* name, const RuntimeClassRecord* parent = nullptr,
                                  RuntimeClassRecord::ObjectFactory factory = nullptr)
    {
        records.push_back(std::make_unique<RuntimeClassRecord>(manager, name, parent, factory, nullptr));
        return records.back().get();
    }
    const RuntimeClassRecord* addCoded(const char* name, const char* codeName)
    {
        add(name);
        records.back()->codeName = codeName;
        return records.back().get();
    }
    std::vector<std::string> sortedNames() const
    {
        std::vector<std::string> names;
        for (const RuntimeClassRecord* r : manager.classArray)
            names.push_back(r->name);
        return names;
    }
};

// Factories for the records below; makeBlender returns the derived ContextBlender*, which the
// short record form accepts.
BasicLink* makeContext() { return new Context; }
ContextBlender* makeBlender() { return new ContextBlender; }
}

TEST(RuntimeClassRecord, IdsAreTheNameHashOrTheHexNumber)
{
    struct Case {
        const char* name;
        uint32_t id;
    };
    // Names of "_" plus exactly eight hexadecimal digits, in either case, take that number as
    // their id; every other name is hashed as id = id × 33 + character starting from 0, so ""
    // gives 0, "A" gives 65 and "AB" gives 65 × 33 + 66 = 2211.
    const Case cases[] = {
        {"Context", 0x30726545u},
        {"_ae3f6255", 0xAE3F6255u},
        {"_02468b57", 0x02468B57u},
        {"_04790976", 0x04790976u},
        {"", 0u},
        {"A", 65u},
        {"AB", 65u * 33 + 66},
        // Not "_" and eight hexadecimal digits: hashed like any name.
        {"_ae3f625", RuntimeClassRecord::computeId("_ae3f625")},
        {"_ae3f625g", ((((((((95u * 33 + 97) * 33 + 101) * 33 + 51) * 33 + 102) * 33 + 54) * 33 + 50) * 33 + 53) * 33 +
                       103)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RuntimeClassRecord::computeId(c.name), c.id) << c.name;
    EXPECT_EQ(Context::classRecord.id, 0x30726545u);
}

TEST(RuntimeClassManager, SortsUpperCaseThenUnderscoreThenLowerCaseAndPrefixesFirst)
{
    TestRegistry t;
    for (const char* name : {"PropertyBool", "_ae3f6255", "Property", "zeta", "PropertyBYTE", "QelBase", "Z", "a",
                             "BasicLink", "_02468b57"})
        t.add(name);
    // The expected order matches byte order: upper case (65 to 90) before '_' (95) before lower
    // case (97 to 122), a prefix before its extensions, and "PropertyBYTE" before "PropertyBool"
    // because 'Y' (89) precedes 'o' (111).
    t.manager.buildClassArray();
    std::vector<std::string> expected = {"BasicLink", "Property",  "PropertyBYTE", "PropertyBool", "QelBase",
                                         "Z",         "_02468b57", "_ae3f6255",    "a",            "zeta"};
    EXPECT_EQ(t.sortedNames(), expected);
    EXPECT_FALSE(t.manager.bBadClasses);
    // Each record's index is its position in classArray.
    for (size_t i = 0; i < t.manager.classArray.size(); ++i)
        EXPECT_EQ(t.manager.classArray[i]->index, static_cast<int32_t>(i));
}

TEST(RuntimeClassManager, DuplicateNamesAreFoundWhateverTheirPlace)
{
    const std::vector<std::vector<const char*>> orders = {
        {"Dup", "Dup"},
        {"Dup", "A", "Dup"},
        {"A", "Dup", "B", "Dup", "C"},
        {"Dup", "Z", "Y", "X", "Dup"},
        {"_12345678", "Q", "_12345678"},
    };
    // The repeated name sits adjacent or apart, first or last, so detection must not depend on
    // where it was registered.
    for (const auto& names : orders) {
        TestRegistry t;
        for (const char* n : names)
            t.add(n);
        t.manager.buildClassArray();
        EXPECT_TRUE(t.manager.bBadClasses) << names.size();
        EXPECT_FALSE(t.manager.problems.empty());
    }
}

TEST(RuntimeClassManager, DuplicateIdsAndMalformedHexNamesAreBadToo)
{
    TestRegistry sameId;
    sameId.add("_00000041");
    sameId.add("A"); // hashes to 65 = 0x41
    // Distinct names with the same id are bad.
    sameId.manager.buildClassArray();
    EXPECT_TRUE(sameId.manager.bBadClasses);

    TestRegistry badName;
    // A '_' name that is not eight hex digits is reported, with the name in the single problem
    // text.
    badName.add("_xyz");
    badName.manager.buildClassArray();
    EXPECT_TRUE(badName.manager.bBadClasses);
    ASSERT_EQ(badName.manager.problems.size(), 1u);
    EXPECT_NE(badName.manager.problems[0].find("_xyz"), std::string::npos);
}

TEST(RuntimeClassManager, RebuildingStartsAfresh)
{
    TestRegistry t;
    t.add("B");
    auto dup = std::make_unique<RuntimeClassRecord>(t.manager, "B", nullptr, nullptr, nullptr);
    t.manager.buildClassArray();
    EXPECT_TRUE(t.manager.bBadClasses);
    dup.reset(); // a record leaving the registry unlinks itself
    t.add("A");
    // The rebuild drops the earlier flag and contents: only A and B remain, sorted.
    t.manager.buildClassArray();
    EXPECT_FALSE(t.manager.bBadClasses);
    EXPECT_EQ(t.sortedNames(), (std::vector<std::string>{"A", "B"}));
}

TEST(RuntimeClassRecord, SelfParentIsARootAndKindsFollowTheParents)
{
    // A record naming itself as its parent.
    struct SelfParented {
        // The record gets its own address as parent, which is a valid pointer during construction;
        // the stored parent comes out null, so the record is a root.
        explicit SelfParented(RuntimeClassManager& m) : record(m, "Root", &record, nullptr, nullptr) {}
        RuntimeClassRecord record;
    };
    // Static locals die in reverse order, so holder's record unlinks before manager is destroyed.
    static RuntimeClassManager manager;
    static SelfParented holder(manager);
    const RuntimeClassRecord* self = &holder.record;
    EXPECT_EQ(self->parent, nullptr);
    EXPECT_TRUE(self->isKindOf(self));
    EXPECT_FALSE(self->isKindOf(&QelBase::classRecord));
    EXPECT_FALSE(self->isKindOf(nullptr));

    // Kinds follow the parent chain upward only: ContextBlender reaches Context and BasicLink,
    // never the reverse.
    EXPECT_TRUE(ContextBlender::classRecord.isKindOf(&Context::classRecord));
    EXPECT_TRUE(ContextBlender::classRecord.isKindOf(&BasicLink::classRecord));
    EXPECT_FALSE(Context::classRecord.isKindOf(&ContextBlender::classRecord));
}

TEST(RuntimeClassManager, LookupsFromOutsideDataCheckRangeKindAndFactory)
{
    TestRegistry t;
    const RuntimeClassRecord* noFactory = t.add("NoFactory", &QelBase::classRecord);
    const RuntimeClassRecord* ctx = t.add("MadeContext", &Context::classRecord, &makeContext);
    t.manager.buildClassArray();
    RuntimeClassManager& m = t.manager;

    // With two records, index 2 is already out of range, as are negatives and a value beyond 32
    // bits.
    for (int64_t bad : {int64_t(-1), int64_t(2), int64_t(1) << 40})
        EXPECT_EQ(m.findByIndex(bad), nullptr) << bad;
    EXPECT_EQ(m.findByIndex(noFactory->index), noFactory);
    EXPECT_EQ(m.findByName("MadeContext"), ctx);
    EXPECT_EQ(m.findByName("madecontext"), nullptr);
    EXPECT_EQ(m.findById(RuntimeClassRecord::computeId("NoFactory")), noFactory);
    EXPECT_EQ(m.findById(12345u), nullptr);

    // Creation gives null for an unknown name or index, a missing factory, or a requested type the
    // record's class is not a kind of: MadeContext derives from Context, so it is refused as
    // ContextBlender but made as Context or QelBase.
    EXPECT_EQ(m.createByName<QelBase>("NoFactory"), nullptr) << "no factory: nothing, never a call through null";
    EXPECT_EQ(m.createByName<QelBase>("Unknown"), nullptr);
    EXPECT_EQ(m.createByIndex<QelBase>(99), nullptr);
    EXPECT_EQ(m.createByName<ContextBlender>("MadeContext"), nullptr) << "a Context is not a ContextBlender";
    std::unique_ptr<Context> made(m.createByName<Context>("MadeContext"));
    ASSERT_NE(made, nullptr);
    std::unique_ptr<QelBase> asBase(m.createById<QelBase>(ctx->id));
    EXPECT_NE(asBase, nullptr);
}

TEST(RuntimeClassManager, LookupsFindTheSameRecordsBeforeAndAfterBuildingAndAsRecordsComeAndGo)
{
    TestRegistry t;
    // findByCodeName answers to either the code name or the registered name, findByName only to
    // the latter, and the id is the hex value 0xabcd.
    const RuntimeClassRecord* wave = t.addCoded("_0000abcd", "WaveSample");
    const RuntimeClassRecord* plain = t.add("Plain");
    const RuntimeClassRecord* other = t.addCoded("_0000abce", "OtherWave");
    RuntimeClassManager& m = t.manager;
    struct Case {
        const char* name;
        const RuntimeClassRecord* byCodeName;
        const RuntimeClassRecord* byName;
    };
    const Case cases[] = {
        {"WaveSample", wave, nullptr}, {"_0000abcd", wave, wave},     {"Plain", plain, plain},
        {"OtherWave", other, nullptr}, {"Missing", nullptr, nullptr}, {"wavesample", nullptr, nullptr},
    };
    auto expectAll = [&](const char* when) {
        for (const Case& c : cases) {
            EXPECT_EQ(m.findByCodeName(c.name), c.byCodeName) << c.name << " " << when;
            EXPECT_EQ(m.findByName(c.name), c.byName) << c.name << " " << when;
        }
        EXPECT_EQ(m.findById(0xabcdu), wave) << when;
        EXPECT_EQ(m.findById(RuntimeClassRecord::computeId("Plain")), plain) << when;
        EXPECT_EQ(m.findById(0x1234u), nullptr) << when;
    };
    expectAll("before building");
    m.buildClassArray();
    EXPECT_FALSE(m.bBadClasses);
    expectAll("after building");

    // A record linked in after the build is found; one that left is not.
    const RuntimeClassRecord* late = t.addCoded("_0000abcf", "LateWave");
    // No rebuild came between linking and these lookups, so they do not depend on classArray being
    // current.
    EXPECT_EQ(m.findByCodeName("LateWave"), late);
    EXPECT_EQ(m.findById(0xabcfu), late);
    auto leaving = std::make_unique<RuntimeClassRecord>(m, "Leaving", nullptr, nullptr, nullptr);
    leaving->codeName = "LeavingWave";
    m.buildClassArray();
    EXPECT_EQ(m.findByCodeName("LeavingWave"), leaving.get());
    leaving.reset();
    // The record left after the build that listed it, and lookups miss it even before the next
    // rebuild.
    EXPECT_EQ(m.findByCodeName("LeavingWave"), nullptr);
    EXPECT_EQ(m.findByName("Leaving"), nullptr);
    m.buildClassArray();
    expectAll("after rebuilding");
    EXPECT_EQ(m.findByCodeName("LateWave"), late);
}

TEST(RuntimeClassManager, ASharedCodeNameIsBadAndTheLastLinkedRecordAnswersIt)
{
    TestRegistry t;
    t.addCoded("_00000001", "SameWave");
    const RuntimeClassRecord* last = t.addCoded("_00000002", "SameWave");
    // With a shared code name the most recently linked record answers; the build reports the name
    // in one problem and the same record keeps answering.
    EXPECT_EQ(t.manager.findByCodeName("SameWave"), last);
    t.manager.buildClassArray();
    EXPECT_TRUE(t.manager.bBadClasses);
    ASSERT_EQ(t.manager.problems.size(), 1u);
    EXPECT_NE(t.manager.problems[0].find("SameWave"), std::string::npos);
    EXPECT_EQ(t.manager.findByCodeName("SameWave"), last);
}

TEST(RuntimeClassRecord, TemplateFactoriesMakeTheRegisteredClass)
{
    // create<T> makes an object through the record's factory whose getClass is that record, and
    // gives null when the class is not a kind of T.
    std::unique_ptr<QelBasePointer> p(QelBasePointer::classRecord.create<QelBasePointer>());
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->getClass(), &QelBasePointer::classRecord);
    std::unique_ptr<BasicLink> blender(ContextBlender::classRecord.createObject());
    EXPECT_EQ(blender->getClass(), &ContextBlender::classRecord);
    EXPECT_EQ(QelBasePointer::classRecord.create<Context>(), nullptr);
}

namespace {
// The engine's registrations: name, parent ("" for a root), factory.
struct EngineClass {
    const char* name;
    const char* parent;
    bool bFactory;
};
// The checks search this table by name, so its order plays no part.
const EngineClass ENGINE_CLASSES[] = {
    {"BasicLink", "", true},
    {"Camera", "QelBase", true},
    {"Console", "QelBase", false},
    {"Context", "QelBase", true},
    {"ContextAutoConfigure", "Context", false},
    {"ContextBlender", "Context", true},
    {"ContextManager", "Context", false},
    {"ErrorManager", "", false},
    {"FileManager", "", false},
    {"FontGDI", "QelBase", false},
    {"FontQuad", "QelBase", false},
    {"FontQuadCacheEntry", "QelBase", false},
    {"Logger", "", false},
    {"Property", "QelBase", false},
    {"PropertyBYTE", "Property", false},
    {"PropertyBool", "Property", false},
    {"PropertyContainer", "Property", false},
    {"PropertyDWORD", "Property", false},
    {"PropertyDouble", "Property", false},
    {"PropertyFloat", "Property", false},
    {"PropertyInt", "Property", false},
    {"PropertyPointer", "Property", false},
    {"PropertyUColor", "Property", false},
    {"PropertyUString", "Property", false},
    {"Qel", "", false},
    {"QelAudio", "", false},
    {"QelBase", "BasicLink", true},
    {"QelBasePointer", "QelBase", true},
    {"QelGraphics", "", false},
    {"QelInput", "", false},
    {"QelNetwork", "", false},
    {"Quad", "Skin", true},
    {"RPC", "", true},
    {"Renderable", "QelBase", true},
    {"ResourceManager", "", false},
    {"Skin", "QelBase", true},
    {"Sound", "QelBase", false},
    {"SoundChannel", "QelBase", false},
    {"Texture", "QelBase", false},
    {"TimeKeeper", "", false},
    {"VertexBuffer", "QelBase", true},
    {"_02468b57", "RPC", true},
    {"_04790976", "QelBase", true},
    {"_21ae2a05", "RPC", true},
    {"_4472ef3a", "RPC", true},
    {"_67719ab0", "RPC", true},
    {"_7b13321b", "RPC", true},
    {"_98af025c", "RPC", true},
    {"_9a4605a1", "RPC", true},
    {"_ae3f6255", "RPC", true},
    {"_cfad751b", "RPC", true},
};

// Linear search by exact, case-sensitive name; null when absent.
const EngineClass* findEngineClass(const std::string& name)
{
    for (const EngineClass& c : ENGINE_CLASSES)
        if (name == c.name)
            return &c;
    return nullptr;
}
}

TEST(RuntimeClassManager, TheProgramsRegistrationsAreUniqueAndMatchTheEngineTable)
{
    RuntimeClassManager& m = RuntimeClassManager::getInstance();
    // Building the singleton sorts and checks every record linked so far.
    m.buildClassArray();
    EXPECT_FALSE(m.bBadClasses) << (m.problems.empty() ? "" : m.problems[0]);
    for (const RuntimeClassRecord* r : m.classArray) {
        ASSERT_EQ(m.classArray[static_cast<size_t>(r->index)], r);
        if (r->name[0] == '_' && !findEngineClass(r->name))
            continue; // a game or remote-call class
        // Any other name must be in the table with the same parent name, empty for a root, and the
        // same presence of a factory; table entries with no record are not failures here.
        const EngineClass* expected = findEngineClass(r->name);
        ASSERT_NE(expected, nullptr) << r->name << " is not an engine class";
        EXPECT_EQ(std::string(r->parent ? r->parent->name : ""), expected->parent) << r->name;
        EXPECT_EQ(r->hasFactory(), expected->bFactory) << r->name;
    }
    // The classes of the object model are all there already.
    for (const char* name : {"BasicLink", "QelBase", "Context", "ContextBlender", "ContextManager", "Property",
                             "PropertyBYTE", "PropertyBool", "PropertyContainer", "PropertyDWORD", "PropertyDouble",
                             "PropertyFloat", "PropertyInt", "PropertyPointer", "PropertyUColor", "PropertyUString",
                             "QelBasePointer", "ResourceManager", "Qel", "Logger", "ErrorManager", "FileManager",
                             "TimeKeeper"})
        EXPECT_NE(m.findByName(name), nullptr) << name;
}

TEST(RuntimeClassRecord, TheShortFormTakesAnyObjectFactory)
{
    RuntimeClassManager& m = RuntimeClassManager::getInstance();
    int before = m.countRecords();
    {
        // The short form takes a name, parent and factory and links into the singleton until the
        // end of this scope.
        const RuntimeClassRecord typed{"_5407f000", &Context::classRecord, &makeBlender};
        const RuntimeClassRecord none = {"_5407f001", &QelBase::classRecord, nullptr};
        EXPECT_EQ(m.countRecords(), before + 2);
        EXPECT_EQ(m.findByName("_5407f000"), &typed);
        std::unique_ptr<Context> made(typed.create<Context>());
        ASSERT_NE(made, nullptr);
        // The object's class comes from the factory, ContextBlender, not from this record.
        EXPECT_EQ(made->getClass(), &ContextBlender::classRecord);
        EXPECT_EQ(typed.createCall(), nullptr);
        EXPECT_FALSE(none.hasFactory());
        EXPECT_EQ(none.createObject(), nullptr);
    }
    EXPECT_EQ(m.countRecords(), before) << "records leave the registry with their lifetime";
}
