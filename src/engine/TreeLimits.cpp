/*
 * Keeps one table, shared by the whole program, of which node keeps which node outside the tree.
 * It is held in both directions, and it also holds the set of nodes marked to stand apart. keep,
 * letGo and forget edit both maps together, so each node has at most one keeper and each kept list
 * mirrors keeperOf. depthOf climbs through ownerOf and heightOf descends through children and kept
 * lists, and fitsBelow adds the two to hold a link within MAX_TREE_DEPTH. forget must run as a
 * node ends (the header says BasicLink's destructor does this), or both maps keep its pointer.
 */
#include "engine/TreeLimits.h"
#include "engine/BasicLink.h"
#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {

// Who keeps which node, both ways, and the nodes that stand apart. Never
// destroyed, so that nodes ending after the program's statics still find it.
struct KeeperTable {
    // Each kept node maps to its one keeper.
    std::unordered_map<const BasicLink*, BasicLink*> keeperOf;
    // Each keeper maps to its kept nodes in the order they were kept. A list is erased once it
    // empties, so a key here always has at least one node.
    std::unordered_map<const BasicLink*, std::vector<BasicLink*>> kept;
    std::unordered_set<const BasicLink*> apart;
};

KeeperTable& table()
{
    static auto* instance = new KeeperTable;
    return *instance;
}

// Returns null when the keeper keeps nothing, so heightOf needs no empty list.
const std::vector<BasicLink*>* keptBy(const BasicLink* keeper)
{
    KeeperTable& t = table();
    auto found = t.kept.find(keeper);
    return found == t.kept.end() ? nullptr : &found->second;
}

}

void treelimits::keep(BasicLink* keeper, BasicLink* node)
{
    // Letting go first takes a node that moves keepers off the old keeper's list. Keeping a node
    // twice under the same keeper leaves a single entry.
    letGo(node);
    KeeperTable& t = table();
    t.keeperOf[node] = keeper;
    t.kept[keeper].push_back(node);
}

void treelimits::letGo(BasicLink* node)
{
    KeeperTable& t = table();
    auto found = t.keeperOf.find(node);
    if (found == t.keeperOf.end())
        return;
    auto list = t.kept.find(found->second);
    if (list != t.kept.end()) {
        // This removes every copy of the node from the old keeper's list.
        std::erase(list->second, node);
        if (list->second.empty())
            t.kept.erase(list);
    }
    t.keeperOf.erase(found);
}

BasicLink* treelimits::keeperOf(const BasicLink* node)
{
    KeeperTable& t = table();
    auto found = t.keeperOf.find(node);
    return found == t.keeperOf.end() ? nullptr : found->second;
}

// The parent wins, because a kept node has no parent.
BasicLink* treelimits::ownerOf(const BasicLink* node) { return node->parent ? node->parent : keeperOf(node); }

bool treelimits::isFree(const BasicLink* node) { return !node->parent && !keeperOf(node); }

bool treelimits::canKeep(const BasicLink* keeper, const BasicLink* node)
{
    // The null and identity checks run before the walks. isAncestorOf refuses a loop, and
    // fitsBelow refuses a tree that grows too deep.
    return node && node != keeper && isFree(node) && !node->isAncestorOf(keeper) && fitsBelow(keeper, node);
}

void treelimits::forget(const BasicLink* node)
{
    KeeperTable& t = table();
    // These empty checks skip hashing for the common node that is neither marked nor involved in
    // any keeping.
    if (!t.apart.empty())
        t.apart.erase(node);
    // The maps mirror each other, so an empty keeperOf means kept is empty too.
    if (t.keeperOf.empty())
        return;
    letGo(const_cast<BasicLink*>(node));
    auto list = t.kept.find(node);
    if (list == t.kept.end())
        return;
    // The held nodes become unkept but are not deleted.
    for (BasicLink* held : list->second)
        t.keeperOf.erase(held);
    t.kept.erase(list);
}

void treelimits::standApart(const BasicLink* node) { table().apart.insert(node); }

bool treelimits::standsApart(const BasicLink* node) { return table().apart.contains(node); }

// The bound also ends the climb on a loop. For example, a node whose parent P is kept by a free K
// gives 2.
int treelimits::depthOf(const BasicLink* node, int bound)
{
    int levels = 0;
    for (const BasicLink* p = ownerOf(node); p && levels < bound; p = ownerOf(p))
        ++levels;
    return levels;
}

// Every node below, through children and kept nodes alike, with a list of
// the nodes still to visit instead of recursion.
int treelimits::heightOf(const BasicLink* top, int bound)
{
    struct Pending {
        const BasicLink* node;
        int level;
    };
    // The explicit stack replaces recursion. For example, top with child c, where c keeps k, puts
    // c at level 1 and k at level 2, so the height is 2.
    std::vector<Pending> pending{{top, 0}};
    int deepest = 0;
    while (!pending.empty()) {
        Pending at = pending.back();
        pending.pop_back();
        deepest = std::max(deepest, at.level);
        // Nodes at the bound are not expanded, which caps the work on loops or very deep data.
        if (at.level >= bound)
            continue;
        for (const BasicLink* c = at.node->firstChild; c; c = c->nextSibling)
            pending.push_back({c, at.level + 1});
        if (const std::vector<BasicLink*>* held = keptBy(at.node))
            for (const BasicLink* k : *held)
                pending.push_back({k, at.level + 1});
    }
    return deepest;
}

bool treelimits::fitsBelow(const BasicLink* parent, const BasicLink* child)
{
    // A parent at depth 3 and a child of height 2 give 3+1+2=6, which fits. A parent deeper than
    // the limit reads as 129 and fails.
    return depthOf(parent) + 1 + heightOf(child) <= MAX_TREE_DEPTH;
}
