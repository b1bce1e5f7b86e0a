#pragma once

class BasicLink;

// How deep outside data may grow the object tree. The walks of the tree (tick,
// render, the destructors) recurse once per level, so a node named by a
// message or a copy is never linked where its subtree would reach deeper than
// MAX_TREE_DEPTH below the top of the tree (BasicLink::adoptChild). A level is
// any kind of ownership: a parent or the keeper of a node outside the tree.
namespace treelimits {

inline constexpr int MAX_TREE_DEPTH = 128;

// The owners from the node up to the top of its tree, counted up to the bound.
int depthOf(const BasicLink* node, int bound = MAX_TREE_DEPTH + 1);
// The levels of what the node owns (0 for nothing), children and kept nodes,
// counted up to the bound, without recursion.
int heightOf(const BasicLink* node, int bound = MAX_TREE_DEPTH + 1);
// Linking the child below the parent keeps the tree within MAX_TREE_DEPTH.
bool fitsBelow(const BasicLink* parent, const BasicLink* child);

}
