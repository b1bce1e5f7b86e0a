#include "engine/TreeLimits.h"
#include "engine/BasicLink.h"
#include <algorithm>

int treelimits::depthOf(const BasicLink* node, int bound)
{
    int levels = 0;
    for (const BasicLink* p = node->parent; p && levels < bound; p = p->parent)
        ++levels;
    return levels;
}

// A walk in document order: down to the first child, else on to the next
// sibling of the nearest node on the way back up that has one.
int treelimits::heightOf(const BasicLink* top, int bound)
{
    int deepest = 0;
    int level = 0;
    const BasicLink* node = top;
    while (node) {
        if (node->firstChild && level < bound) {
            node = node->firstChild;
            deepest = std::max(deepest, ++level);
            continue;
        }
        while (node != top && !node->nextSibling) {
            node = node->parent;
            --level;
        }
        node = node == top ? nullptr : node->nextSibling;
    }
    return deepest;
}

bool treelimits::fitsBelow(const BasicLink* parent, const BasicLink* child)
{
    return depthOf(parent) + 1 + heightOf(child) <= MAX_TREE_DEPTH;
}
