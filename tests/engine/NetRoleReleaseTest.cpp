// Ending a role releases every object it registered exactly once. Also built
// into krt_asan_tests, where AddressSanitizer sees any read of a freed object.
#include "engine/NetRole.h"
#include "engine/QelBase.h"
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// Counts the objects that are still alive.
class CountedObject : public QelBase {
public:
    CountedObject() { ++alive; }
    ~CountedObject() override { --alive; }
    static int alive;
};

int CountedObject::alive = 0;

}

// A peer's addChild moves one registered object under another; the role's end
// then frees the child with its parent and must not touch it again, whichever
// order the role finds them in.
TEST(NetRoleRelease, ChildrenAddedByCallAreFreedOnceWithTheirParents)
{
    {
        NetRole role("KRT", 4.0, "", 0, false, 0.05);
        std::vector<QelBase*> objects;
        for (int id = 2; id < 42; ++id) {
            objects.push_back(new CountedObject);
            role.registerObject(objects.back(), id);
        }
        // Pairs with the parent's id below and above the child's, and a chain.
        for (size_t i = 0; i + 1 < 20; i += 2) {
            objects[i]->local_addChild(objects[i + 1]);
            objects[i + 21]->local_addChild(objects[i + 20]);
        }
        objects[20]->local_addChild(objects[1]);
        EXPECT_EQ(CountedObject::alive, 40);
    }
    EXPECT_EQ(CountedObject::alive, 0);
}
