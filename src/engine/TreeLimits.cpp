#include "engine/TreeLimits.h"
#include "engine/BasicLink.h"
#include <algorithm>
#include <vector>

int treelimits::depthOf(const BasicLink* node, int bound)
{
    int levels = 0;
    for (const BasicLink* p = node->getOwner(); p && levels < bound; p = p->getOwner())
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
    std::vector<Pending> pending{{top, 0}};
    int deepest = 0;
    while (!pending.empty()) {
        Pending at = pending.back();
        pending.pop_back();
        deepest = std::max(deepest, at.level);
        if (at.level >= bound)
            continue;
        for (const BasicLink* c = at.node->firstChild; c; c = c->nextSibling)
            pending.push_back({c, at.level + 1});
        for (const BasicLink* k = at.node->firstKept; k; k = k->nextKept)
            pending.push_back({k, at.level + 1});
    }
    return deepest;
}

bool treelimits::fitsBelow(const BasicLink* parent, const BasicLink* child)
{
    return depthOf(parent) + 1 + heightOf(child) <= MAX_TREE_DEPTH;
}
