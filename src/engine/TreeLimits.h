#pragma once

class BasicLink;

// How deep outside data may grow the object tree. The walks of the tree (tick,
// render, the destructors) recurse once per level, so a node named by a
// message or a copy is never linked where its subtree would reach deeper than
// MAX_TREE_DEPTH below the top of the tree (BasicLink::adoptChild). A level is
// any kind of ownership: a parent, or the keeper of a node outside the tree.
namespace treelimits {

inline constexpr int MAX_TREE_DEPTH = 128;

// The owners from the node up to the top of its tree, counted up to the bound.
int depthOf(const BasicLink* node, int bound = MAX_TREE_DEPTH + 1);
// The levels of what the node owns (0 for nothing), children and kept nodes,
// counted up to the bound, without recursion.
int heightOf(const BasicLink* node, int bound = MAX_TREE_DEPTH + 1);
// Linking the child below the parent keeps the tree within MAX_TREE_DEPTH.
bool fitsBelow(const BasicLink* parent, const BasicLink* child);

// An object also owns nodes outside the tree (a member container, a node it
// holds by pointer and ends itself): it keeps them. A kept node has no
// parent; the walks that guard the tree against loops and depth go up through
// a node's parent or keeper and down through its children and kept nodes.
// keep trusts its arguments (a free node); a keeper and its kept nodes let go
// of each other when either ends (BasicLink's destructor forgets the node).
void keep(BasicLink* keeper, BasicLink* node);
// The node's keeper, if any, lets it go.
void letGo(BasicLink* node);
BasicLink* keeperOf(const BasicLink* node);
// The parent, else the keeper.
BasicLink* ownerOf(const BasicLink* node);
// Nothing owns the node, in the tree or outside it.
bool isFree(const BasicLink* node);
// A node named by outside data may be kept by the keeper: a free node, not
// the keeper nor one of its owners, that leaves the tree within its depth.
bool canKeep(const BasicLink* keeper, const BasicLink* node);
// The node ends: it leaves its keeper and lets go of what it kept.
void forget(const BasicLink* node);

// A node that lives outside the tree for all its life (a wave, which the
// controller keeps): it may be kept, but outside data never links it below a
// parent (BasicLink::adoptChild refuses), where a parent that deletes its
// children would end it. The mark goes with the node.
void standApart(const BasicLink* node);
bool standsApart(const BasicLink* node);

}
