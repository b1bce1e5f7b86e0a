/*
 * Tests BasicLink, a tree whose nodes hold parent, sibling and first and last child pointers, and
 * BasicLinkIterator, which walks a parent's children with flags for direction, hidden nodes and
 * deleting removed ones. NamedLink logs its name to a shared vector as it is destroyed, so tests
 * can read both the visit order and the deletion order. childrenOf checks every link while it
 * lists names. A table-driven test builds children from short text, runs removals during iteration
 * and compares what was visited, destroyed and left. The other tests cover inserts, deletion
 * order, random picks and adoption.
 */
#include "engine/BasicLink.h"
#include "engine/QelRandom.h"
#include "support/Trace.h"
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {
// A node that writes its name into a shared log when it dies.
class NamedLink : public BasicLink {
public:
    // deaths may be null for nodes whose destruction the test does not track.
    NamedLink(std::string name, std::vector<std::string>* deaths) : name(std::move(name)), deaths(deaths) {}
    ~NamedLink() override
    {
        if (deaths)
            deaths->push_back(name);
    }
    std::string name;
    std::vector<std::string>* deaths;
};

// Every node these tests link is a NamedLink, which makes the downcast valid.
std::string nameOf(const BasicLink* n) { return static_cast<const NamedLink*>(n)->name; }

// The children in order, checking every link on the way.
std::string childrenOf(const BasicLink& parent)
{
    std::vector<std::string> names;
    const BasicLink* previous = nullptr;
    // Each child must name this parent and the previous child, and the parent's lastChild must be
    // the final child reached, or null when empty.
    for (const BasicLink* c = parent.firstChild; c; c = c->nextSibling) {
        EXPECT_EQ(c->parent, &parent);
        EXPECT_EQ(c->prevSibling, previous);
        names.push_back(nameOf(c));
        previous = c;
    }
    EXPECT_EQ(parent.lastChild, previous);
    return joinTrace(names);
}

struct IterationCase {
    const char* label;
    // Children by name; a prefix "h" marks a node hidden, "r" removed.
    const char* nodes;
    int flags;
    // "x:y": visiting x marks y removed.
    const char* actions;
    const char* visited;
    const char* destroyed;
    const char* remaining;
};

constexpr int BACK = BasicLinkIterator::ITER_BACKWARDS;
constexpr int DEL = BasicLinkIterator::ITER_DELETE_REMOVED;
constexpr int HID = BasicLinkIterator::ITER_INCLUDE_HIDDEN;

// A removed node is skipped, and is deleted only under DEL when the iterator reaches it. A node
// that removes itself is still visited, then deleted. Removing a node already passed, as in c:a,
// leaves it in the list. Without DEL, removed nodes stay whatever their other flags.
const IterationCase ITERATION_CASES[] = {
    {"forwards", "a b c", 0, "", "a b c", "", "a b c"},
    {"backwards", "a b c", BACK, "", "c b a", "", "a b c"},
    {"empty", "", DEL, "", "", "", ""},
    {"hidden skipped", "a hb c", 0, "", "a c", "", "a b c"},
    {"hidden included", "a hb c", HID, "", "a b c", "", "a b c"},
    {"removed skipped, kept", "a rb c", 0, "", "a c", "", "a b c"},
    {"removed destroyed on the way", "a rb c", DEL, "", "a c", "b", "a c"},
    {"removed and hidden destroyed", "a rhb c", DEL | HID, "", "a c", "b", "a c"},
    {"every node removed", "ra rb rc", DEL, "", "", "a b c", ""},
    {"every node removed, backwards", "ra rb rc", DEL | BACK, "", "", "c b a", ""},
    {"a node removes itself", "a b c", DEL, "b:b", "a b c", "b", "a c"},
    {"the last node removes itself", "a b c", DEL, "c:c", "a b c", "c", "a b"},
    {"a visit removes a later sibling", "a b c", DEL, "a:b", "a c", "b", "a c"},
    {"a visit removes an earlier sibling", "a b c", DEL, "c:a", "a b c", "", "a b c"},
    {"removal without deleting iteration", "a b c", 0, "a:b", "a c", "", "a b c"},
    {"backwards self removal", "a b c", DEL | BACK, "b:b", "c b a", "b", "a c"},
    {"hidden removed skipped without delete flag", "a rhb", HID, "", "a", "", "a b"},
};

std::vector<std::string> words(const std::string& text)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string w; in >> w;)
        out.push_back(w);
    return out;
}
}

TEST(BasicLinkIterator, Scenarios)
{
    for (const IterationCase& c : ITERATION_CASES) {
        SCOPED_TRACE(c.label);
        std::vector<std::string> deaths;
        BasicLink parent;
        std::map<std::string, NamedLink*> byName;
        for (const std::string& token : words(c.nodes)) {
            std::string name = token;
            auto* node = new NamedLink("", &deaths);
            // Prefixes are stripped while more than one character is left, so they may come in any
            // order, and a lone h or r is a plain name.
            while (name.size() > 1 && (name[0] == 'h' || name[0] == 'r')) {
                (name[0] == 'h' ? node->bHidden : node->bRemoved) = true;
                name.erase(0, 1);
            }
            node->name = name;
            byName[name] = node;
            parent.addChild(node);
        }
        std::multimap<std::string, std::string> actions;
        for (const std::string& a : words(c.actions))
            actions.emplace(a.substr(0, a.find(':')), a.substr(a.find(':') + 1));
        std::vector<std::string> visited;
        for (BasicLinkIterator it(&parent, c.flags); !it.bDone; it.next()) {
            std::string name = nameOf(it.current);
            visited.push_back(name);
            auto [from, to] = actions.equal_range(name);
            for (auto a = from; a != to; ++a)
                byName[a->second]->remove();
        }
        EXPECT_EQ(joinTrace(visited), c.visited);
        EXPECT_EQ(joinTrace(deaths), c.destroyed);
        EXPECT_EQ(childrenOf(parent), c.remaining);
        // Deletes what is left, so each case starts with an empty parent.
        parent.deleteChildren();
    }
}

TEST(BasicLinkIterator, AnAbandonedIterationDestroysNothingFurther)
{
    std::vector<std::string> deaths;
    BasicLink parent;
    auto* a = new NamedLink("a", &deaths);
    parent.addChild(a);
    parent.addChild(new NamedLink("b", &deaths));
    {
        BasicLinkIterator it(&parent, DEL);
        // The iterator is dropped without a call to next, so the node it would have reached and
        // deleted stays linked.
        a->remove();
    }
    EXPECT_TRUE(deaths.empty());
    EXPECT_EQ(parent.countChildren(), 2) << "removed nodes are still counted";
}

TEST(BasicLink, InsertOperationsKeepTheListConsistent)
{
    struct Case {
        const char* label;
        void (*build)(BasicLink& p, std::map<std::string, NamedLink*>& n);
        const char* expected;
    };
    auto node = [](std::map<std::string, NamedLink*>& n, const char* name) {
        return n[name] = new NamedLink(name, nullptr);
    };
    // Case::build is a plain function pointer, so its lambdas cannot capture. A static copy of the
    // helper is reachable from them without one.
    static decltype(node) make = node;
    const Case cases[] = {
        {"addChild into empty", [](BasicLink& p, auto& n) { p.addChild(make(n, "a")); }, "a"},
        {"addChildFirst into empty", [](BasicLink& p, auto& n) { p.addChildFirst(make(n, "a")); }, "a"},
        {"addChildFirst before others",
         [](BasicLink& p, auto& n) {
             p.addChild(make(n, "b"));
             p.addChildFirst(make(n, "a"));
         },
         "a b"},
        {"insertChildAfter the last",
         [](BasicLink& p, auto& n) {
             p.addChild(make(n, "a"));
             p.insertChildAfter(make(n, "b"), n["a"]);
         },
         "a b"},
        {"insertChildAfter in the middle",
         [](BasicLink& p, auto& n) {
             p.addChild(make(n, "a"));
             p.addChild(make(n, "c"));
             p.insertChildAfter(make(n, "b"), n["a"]);
         },
         "a b c"},
        {"insertChildBefore the first",
         [](BasicLink& p, auto& n) {
             p.addChild(make(n, "b"));
             p.insertChildBefore(make(n, "a"), n["b"]);
         },
         "a b"},
        {"insertChildBefore in the middle",
         [](BasicLink& p, auto& n) {
             p.addChild(make(n, "a"));
             p.addChild(make(n, "c"));
             p.insertChildBefore(make(n, "b"), n["c"]);
         },
         "a b c"},
        {"removeChild first, middle and last",
         [](BasicLink& p, auto& n) {
             for (const char* x : {"a", "b", "c", "d", "e"})
                 p.addChild(make(n, x));
             for (const char* x : {"a", "c", "e"})
                 delete p.removeChild(n[x]);
         },
         "b d"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        BasicLink parent;
        std::map<std::string, NamedLink*> nodes;
        c.build(parent, nodes);
        EXPECT_EQ(childrenOf(parent), c.expected);
    }
}

TEST(BasicLink, DeletingRunsFromTheLastChildAndThroughTheSubtree)
{
    std::vector<std::string> deaths;
    auto* root = new NamedLink("root", &deaths);
    auto* a = static_cast<NamedLink*>(root->addChild(new NamedLink("a", &deaths)));
    a->addChild(new NamedLink("a1", &deaths));
    root->addChild(new NamedLink("b", &deaths));
    auto* c = root->addChild(new NamedLink("c", &deaths));
    delete c; // a child deleted directly leaves its parent first
    EXPECT_EQ(childrenOf(*root), "a b");
    delete root;
    // c had already left. Root logs itself first, then deletes its children from last to first,
    // each child logging before its own subtree: b, then a, then a1.
    EXPECT_EQ(joinTrace(deaths), "c root b a a1");

    deaths.clear();
    BasicLink parent;
    for (const char* x : {"x", "y", "z"})
        parent.addChild(new NamedLink(x, &deaths));
    parent.deleteChildren();
    // deleteChildren also runs from the last child back, and leaves both end pointers null.
    EXPECT_EQ(joinTrace(deaths), "z y x");
    EXPECT_EQ(parent.firstChild, nullptr);
    EXPECT_EQ(parent.lastChild, nullptr);
}

TEST(BasicLink, PickRandomChild)
{
    BasicLink parent;
    EXPECT_EQ(parent.pickRandomChild(), nullptr);
    auto* only = parent.addChild(new NamedLink("only", nullptr));
    qelSrand(7);
    EXPECT_EQ(parent.pickRandomChild(), only);
    // Reseeding and comparing the next draw shows that picking from one child takes no random
    // number.
    int next = qelRand();
    qelSrand(7);
    EXPECT_EQ(qelRand(), next) << "a single child draws no random number";

    for (const char* x : {"b", "c"})
        parent.addChild(new NamedLink(x, nullptr));
    qelSrand(11);
    // With three children the pick is the first draw modulo 3 from the same seed, counted from the
    // first child.
    int expectedIndex = qelRand() % 3;
    qelSrand(11);
    BasicLink* picked = parent.pickRandomChild();
    BasicLink* counted = parent.firstChild;
    for (int i = 0; i < expectedIndex; ++i)
        counted = counted->nextSibling;
    EXPECT_EQ(picked, counted);
}

TEST(BasicLink, AdoptingANodeFromOutsideDataNeverLinksItTwiceOrInALoop)
{
    std::vector<std::string> deaths;
    BasicLink first;
    BasicLink second;
    auto* child = static_cast<NamedLink*>(first.addChild(new NamedLink("child", &deaths)));
    auto* grandchild = child->addChild(new NamedLink("grandchild", &deaths));
    first.addChild(new NamedLink("other", &deaths));

    // Adopting unlinks the node from its former parent first, and adopting it again keeps a single
    // link.
    EXPECT_TRUE(second.adoptChild(child)) << "moved from its former parent";
    EXPECT_EQ(childrenOf(first), "other");
    EXPECT_EQ(childrenOf(second), "child");
    EXPECT_TRUE(second.adoptChild(child)) << "adopting again keeps one link";
    EXPECT_EQ(childrenOf(second), "child");

    // Adopting itself, its own ancestor or null is refused, with no links changed and nothing
    // destroyed.
    EXPECT_FALSE(child->adoptChild(child));
    EXPECT_FALSE(grandchild->adoptChild(child)) << "an ancestor would close a loop";
    EXPECT_FALSE(child->adoptChild(nullptr));
    EXPECT_EQ(grandchild->parent, child);
    EXPECT_TRUE(deaths.empty());
}
