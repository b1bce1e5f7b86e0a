#pragma once
#include "engine/RuntimeClassRecord.h"

// The intrusive node of the parent-child tree of every engine object. A parent
// owns and deletes its children. Nodes are never deleted while an iteration may
// stand on them: code marks a node removed, and the parent's next deleting
// iteration destroys it.
//
// The list operations trust their arguments: the child is unlinked and the
// reference node is a child of this node. Nodes that come from outside data go
// through adoptChild instead.
class BasicLink {
public:
    BasicLink() = default;
    BasicLink(const BasicLink&) = delete;
    BasicLink& operator=(const BasicLink&) = delete;

    virtual const RuntimeClassRecord* getClass() const;
    // Unlinks the node from its parent, then deletes its children.
    virtual ~BasicLink();
    // Ends the node's life; a plain node deletes itself.
    virtual void destroy();

    BasicLink* addChild(BasicLink* child);
    BasicLink* addChildFirst(BasicLink* child);
    // After the last child this is addChild.
    BasicLink* insertChildAfter(BasicLink* child, BasicLink* after);
    // Before the first child the child becomes the first.
    BasicLink* insertChildBefore(BasicLink* child, BasicLink* before);
    // Unlinks the child without deleting it.
    BasicLink* removeChild(BasicLink* child);
    // Deletes the children from the last to the first through their destructors.
    void deleteChildren();
    int countChildren() const;
    // Null without children; else a child drawn with the program's generator.
    BasicLink* pickRandomChild() const;
    void remove() { bRemoved = true; }

    // Appends a node named by outside data: a node that already has a parent is
    // unlinked from it first; null, this node and its ancestors are refused (a
    // loop in the tree), and the answer is then false.
    bool adoptChild(BasicLink* child);
    bool isAncestorOf(const BasicLink* node) const;

    static const RuntimeClassRecord classRecord;

    BasicLink* prevSibling = nullptr;
    BasicLink* nextSibling = nullptr;
    BasicLink* firstChild = nullptr;
    BasicLink* lastChild = nullptr;
    BasicLink* parent = nullptr;
    bool bRemoved = false;
    bool bHidden = false;
};

// Walks one node's children. The successor is read before the caller visits a
// node, so a visit may mark any node removed but must not delete a sibling. With
// ITER_DELETE_REMOVED the node yielded last is destroyed when the next one is
// asked for if it was marked removed meanwhile, and skipped removed nodes are
// destroyed on the way.
//
//   for (BasicLinkIterator it(node, 0); !it.bDone; it.next())
//       visit(it.current);
class BasicLinkIterator {
public:
    enum { ITER_BACKWARDS = 1, ITER_DELETE_REMOVED = 2, ITER_INCLUDE_HIDDEN = 4 };

    BasicLinkIterator(BasicLink* container, int flags);
    BasicLink* next();

    bool bDone = false;
    BasicLink* current = nullptr;
    int flags = 0;
    BasicLink* container = nullptr;
    BasicLink* upcoming = nullptr;
};
