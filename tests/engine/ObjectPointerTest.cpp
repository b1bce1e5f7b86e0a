/*
 * Tests of ObjectPointer, which links itself into its target's backLinks list so that the target's
 * death can empty it and send its owner an EVENT_POINTER_CLEARED event naming the pointer. The
 * tests cover when events are sent, the order of unlinking against leaving the parent, and
 * QelBasePointer's property description.
 */
#include "engine/ObjectPointer.h"
#include "engine/QelBase.h"
#include "engine/QelBasePointer.h"
#include "engine/PropertyContainer.h"
#include <gtest/gtest.h>
#include <vector>

namespace {
// Keeps the events it is sent.
class Owner : public QelBase {
public:
    bool onEvent(Event* e) override
    {
        // The event is copied, so its fields can be checked after the pointer that sent it has
        // changed.
        events.push_back(*e);
        return true;
    }
    std::vector<Event> events;
};
}

TEST(ObjectPointer, EmptiesWhenItsTargetDiesAndTellsEachOwner)
{
    Owner first;
    Owner second;
    ObjectPointer p1(&first);
    ObjectPointer p2(&second);
    auto* target = new QelBase;
    p1.set(target);
    p2.set(target);
    EXPECT_EQ(target->backLinks.countChildren(), 2);
    delete target;
    // Both pointers are emptied, and each owner gets one event with itself as target and its own
    // pointer.
    EXPECT_EQ(p1.get(), nullptr);
    EXPECT_EQ(p2.get(), nullptr);
    ASSERT_EQ(first.events.size(), 1u);
    ASSERT_EQ(second.events.size(), 1u);
    const Event& e = first.events[0];
    EXPECT_EQ(e.type, Event::EVENT_POINTER_CLEARED);
    EXPECT_EQ(e.source, nullptr);
    EXPECT_EQ(e.target, &first);
    EXPECT_EQ(e.pointer, &p1);
    EXPECT_EQ(e.related, nullptr);
    EXPECT_EQ(second.events[0].pointer, &p2);
}

TEST(ObjectPointer, SettingRulesAndEvents)
{
    Owner owner;
    QelBase a;
    QelBase b;
    ObjectPointer p(&owner);
    ObjectPointer other(&owner);
    // Events are sent only when a pointer goes from a target to null, and setting the same target
    // again moves the pointer to the end of that target's list.
    p.set(nullptr);
    EXPECT_TRUE(owner.events.empty()) << "emptying an empty pointer says nothing";
    p.set(&a);
    other.set(&a);
    p.set(&a);
    EXPECT_EQ(a.backLinks.lastChild, &p) << "set again: relinked at the end";
    EXPECT_EQ(a.backLinks.countChildren(), 2);
    p.set(&b);
    EXPECT_TRUE(owner.events.empty()) << "pointing elsewhere says nothing";
    EXPECT_EQ(a.backLinks.countChildren(), 1);
    EXPECT_EQ(b.backLinks.firstChild, &p);
    p.set(nullptr);
    EXPECT_EQ(owner.events.size(), 1u);
    other.set(nullptr);
    EXPECT_EQ(owner.events.size(), 2u);
}

TEST(ObjectPointer, APointerThatDiesFirstLeavesTheTargetAlone)
{
    Owner owner;
    QelBase target;
    {
        ObjectPointer p(&owner);
        p.set(&target);
    }
    EXPECT_EQ(target.backLinks.firstChild, nullptr);
    // The pointer's destructor unlinks it from the target, and this counts as emptying, so the
    // owner is told.
    EXPECT_EQ(owner.events.size(), 1u) << "its destructor empties it, telling the owner";
    ObjectPointer ownerless;
    ownerless.set(&target);
    ownerless.set(nullptr); // no owner: nobody to tell
}

TEST(ObjectPointer, BackLinksAreEmptiedBeforeTheTargetLeavesItsParent)
{
    struct Watcher : QelBase {
        bool onEvent(Event* e) override
        {
            // Reads the target's parent while the clear event is handled; finding the parent still
            // set shows that back links are emptied before the target leaves its parent.
            parentAtClear = watched->parent;
            return true;
        }
        QelBase* watched = nullptr;
        BasicLink* parentAtClear = nullptr;
    };
    QelBase parent;
    auto* target = static_cast<QelBase*>(parent.addChild(new QelBase));
    Watcher watcher;
    watcher.watched = target;
    ObjectPointer p(&watcher);
    p.set(target);
    delete target;
    EXPECT_EQ(watcher.parentAtClear, &parent);
}

TEST(QelBasePointer, DescribesItsObject)
{
    QelBasePointer holder;
    QelBase object;
    object.objectUID = 9;
    holder.pObject = &object;
    PropertyContainer* p = holder.createProperties();
    auto* last = static_cast<Property*>(p->lastChild);
    EXPECT_EQ(last->name, "pObject");
    EXPECT_EQ(last->flags, 0);
    // The description is the class name followed by the object's id.
    EXPECT_EQ(last->describe(), "QelBase9");
    delete p;
}
