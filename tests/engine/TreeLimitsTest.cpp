// What an object keeps outside the tree counts as ownership: no move may put
// a keeper beneath what it keeps, depth counts kept levels, and a node that
// ends leaves no trace for a node later made at its address.
#include "engine/BasicLink.h"
#include "engine/TreeLimits.h"
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// An object with a member container outside the tree, as a game object keeps
// its volumes.
struct Holder : BasicLink {
    Holder() { treelimits::keep(this, &container); }
    BasicLink container;
};

}

TEST(TreeLimitsTest, AKeeperCannotGoBelowWhatItKeeps)
{
    BasicLink root;
    auto* holder = root.addChild(new Holder);
    auto& container = static_cast<Holder*>(holder)->container;
    auto* part = container.addChild(new BasicLink);
    auto* held = new BasicLink;
    treelimits::keep(part, held);

    EXPECT_TRUE(root.isAncestorOf(held));
    EXPECT_TRUE(holder->isAncestorOf(held));
    for (BasicLink* below : {&container, part, held})
        EXPECT_FALSE(below->adoptChild(holder));
    EXPECT_FALSE(held->adoptChild(&root));
    EXPECT_EQ(holder->parent, &root);
    // A kept node stays with its keeper; a free one may be kept, once.
    EXPECT_FALSE(root.adoptChild(held));
    EXPECT_FALSE(root.adoptChild(&container));
    EXPECT_FALSE(treelimits::canKeep(&root, held));
    EXPECT_FALSE(treelimits::canKeep(held, &root));
    auto free = std::make_unique<BasicLink>();
    EXPECT_TRUE(treelimits::canKeep(held, free.get()));
    delete held;
    EXPECT_EQ(treelimits::keeperOf(held), nullptr);
}

TEST(TreeLimitsTest, DepthCountsKeptLevels)
{
    // Holders chained through their containers, built from the bottom up and
    // from the top down, stop at the bound.
    for (bool bFromTheTop : {true, false}) {
        SCOPED_TRACE(bFromTheTop ? "from the top" : "from the bottom");
        std::vector<std::unique_ptr<Holder>> chain;
        for (int i = 0; i < treelimits::MAX_TREE_DEPTH; ++i)
            chain.push_back(std::make_unique<Holder>());
        int linked = 0;
        for (int n = 0; n + 1 < static_cast<int>(chain.size()); ++n) {
            int i = bFromTheTop ? n : static_cast<int>(chain.size()) - 2 - n;
            if (!chain[i]->container.adoptChild(chain[i + 1].get()))
                break;
            ++linked;
        }
        // Each link is two levels: the container, then the next holder.
        EXPECT_EQ(linked, treelimits::MAX_TREE_DEPTH / 2 - 1);
        for (auto& holder : chain)
            if (holder->parent)
                holder->parent->removeChild(holder.get());
    }
}

TEST(TreeLimitsTest, AnEndedKeeperOrNodeLeavesNoTrace)
{
    auto* keeper = new BasicLink;
    auto* node = new BasicLink;
    treelimits::keep(keeper, node);
    delete keeper;
    EXPECT_TRUE(treelimits::isFree(node));
    BasicLink* reused = new BasicLink;
    EXPECT_TRUE(treelimits::isFree(reused));
    EXPECT_EQ(treelimits::heightOf(reused), 0);
    delete reused;
    delete node;
}
