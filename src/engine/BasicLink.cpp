/*
 * Implements the intrusive tree that engine objects hang from. Each node keeps its children as a
 * doubly linked list through first/last child and sibling pointers, and every insert or remove
 * updates both ends of that list. The plain list calls assume an unlinked child; adoptChild checks
 * TreeLimits and PartHolder before relinking a node that outside data names. BasicLinkIterator
 * walks one node's children, skipping removed and, unless asked, hidden nodes. With
 * ITER_DELETE_REMOVED it destroys the removed nodes it passes.
 */
#include "engine/BasicLink.h"
#include "engine/QelRandom.h"
#include "engine/PartHolder.h"
#include "engine/RegisteredClass.h"
#include "engine/TreeLimits.h"

const RuntimeClassRecord BasicLink::classRecord = registeredClass<BasicLink>("BasicLink");

const RuntimeClassRecord* BasicLink::getClass() const { return &classRecord; }

BasicLink::~BasicLink()
{
    // TreeLimits forgets the node first, before the unlink and the child deletions below.
    treelimits::forget(this);
    if (parent)
        parent->removeChild(this);
    // Each child is unlinked before it is deleted, so its own destructor finds no parent and does
    // not call back into this list.
    deleteChildren();
}

void BasicLink::destroy() { delete this; }

BasicLink* BasicLink::addChild(BasicLink* child)
{
    child->parent = this;
    child->nextSibling = nullptr;
    child->prevSibling = lastChild;
    if (lastChild)
        lastChild->nextSibling = child;
    else
        firstChild = child;
    lastChild = child;
    return child;
}

BasicLink* BasicLink::addChildFirst(BasicLink* child)
{
    child->parent = this;
    child->prevSibling = nullptr;
    child->nextSibling = firstChild;
    if (firstChild)
        firstChild->prevSibling = child;
    else
        lastChild = child;
    firstChild = child;
    return child;
}

BasicLink* BasicLink::insertChildAfter(BasicLink* child, BasicLink* after)
{
    if (!after || after == lastChild)
        return addChild(child);
    child->parent = this;
    child->prevSibling = after;
    child->nextSibling = after->nextSibling;
    // After is not the last child here, so its successor exists and takes the new child as its
    // predecessor.
    after->nextSibling->prevSibling = child;
    after->nextSibling = child;
    return child;
}

BasicLink* BasicLink::insertChildBefore(BasicLink* child, BasicLink* before)
{
    if (!before || before == firstChild)
        return addChildFirst(child);
    // Before is not the first child here, so its predecessor exists and insertion after it puts
    // the child in place.
    return insertChildAfter(child, before->prevSibling);
}

BasicLink* BasicLink::removeChild(BasicLink* child)
{
    if (child->prevSibling)
        child->prevSibling->nextSibling = child->nextSibling;
    else
        firstChild = child->nextSibling;
    if (child->nextSibling)
        child->nextSibling->prevSibling = child->prevSibling;
    else
        lastChild = child->prevSibling;
    // Clearing every link lets the child be added anywhere again and keeps its destructor from
    // unlinking it a second time.
    child->prevSibling = child->nextSibling = nullptr;
    child->parent = nullptr;
    return child;
}

void BasicLink::deleteChildren()
{
    // Works from the tail, so each removal touches only the new last child and its predecessor.
    while (lastChild) {
        BasicLink* child = removeChild(lastChild);
        delete child;
    }
}

bool BasicLink::adoptChild(BasicLink* child)
{
    // A node kept outside the tree stays with its keeper; one that stands
    // apart (TreeLimits) never has a parent.
    if (!child || child == this || treelimits::keeperOf(child) || treelimits::standsApart(child) ||
        child->isAncestorOf(this))
        return false;
    // A part stays where its owner keeps it; one that has no place yet (a
    // spawn that its owner's copy named first) may take its place.
    if (child->parent && child->parent != this && PartHolder::isHeldPart(child))
        return false;
    if (!treelimits::fitsBelow(this, child))
        return false;
    // Only after every check has passed is the child taken from its old parent, so a refused
    // adoption leaves the tree unchanged.
    if (child->parent)
        child->parent->removeChild(child);
    addChild(child);
    return true;
}

bool BasicLink::isAncestorOf(const BasicLink* node) const
{
    // Through parents and keepers alike: both own what is below them.
    for (const BasicLink* p = treelimits::ownerOf(node); p; p = treelimits::ownerOf(p))
        if (p == this)
            return true;
    return false;
}

int BasicLink::countChildren() const
{
    int n = 0;
    for (BasicLink* c = firstChild; c; c = c->nextSibling)
        ++n;
    return n;
}

BasicLink* BasicLink::pickRandomChild() const
{
    int n = countChildren();
    if (n <= 1)
        return firstChild;
    // With three children and a draw of 7, index is 1, so the loop below steps once and returns
    // the second child.
    int index = qelRand() % n;
    BasicLink* c = firstChild;
    while (index-- > 0)
        c = c->nextSibling;
    return c;
}

BasicLinkIterator::BasicLinkIterator(BasicLink* container, int flags)
    : flags(flags), container(container)
{
    upcoming = (flags & ITER_BACKWARDS) ? container->lastChild : container->firstChild;
    // Moves to the first child that may be visited, or sets bDone when there is none.
    next();
}

BasicLink* BasicLinkIterator::next()
{
    while (!bDone) {
        // The node yielded last is destroyed only if the visit marked it removed. A removed node
        // skipped on the previous pass comes here as current too, so it is destroyed as well.
        if (current && (flags & ITER_DELETE_REMOVED) && current->bRemoved) {
            current->destroy();
            current = nullptr;
        }
        current = upcoming;
        if (!current) {
            bDone = true;
            break;
        }
        // The successor is read before the node is handed out, so the caller may unlink or mark
        // the current node.
        upcoming = (flags & ITER_BACKWARDS) ? current->prevSibling : current->nextSibling;
        if (!current->bRemoved && (!current->bHidden || (flags & ITER_INCLUDE_HIDDEN)))
            break;
    }
    return current;
}
