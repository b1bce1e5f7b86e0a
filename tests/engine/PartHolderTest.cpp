#include "engine/PartHolder.h"
#include "engine/QelBase.h"
#include "game/MyRootObject.h"
#include "support/GameRoles.h"
#include <gtest/gtest.h>

namespace {
class PartHolderTest : public GameRoles {};
}

// A holder that goes while it still holds registered parts takes them along:
// each part leaves the holder before it is ended, so the delete that refuses
// a held part alone cannot keep it there, and the holder's end returns.
TEST_F(PartHolderTest, AHolderEndingWithRegisteredPartsEndsThemToo)
{
    use(*server);
    auto* holder = new PartHolder;
    onServer.root->addChild(holder);
    int ids[2] = {};
    for (int& id : ids) {
        auto* part = new QelBase;
        server->registerObject(part, 0);
        holder->addChild(part);
        ASSERT_TRUE(PartHolder::isHeldPart(part));
        id = part->objectUID;
    }
    holder->destroy();
    for (int id : ids)
        EXPECT_EQ(server->findObject(id), nullptr) << id;
}
