/*
 * Helpers over a list whose children are all taken to be ObjectLinkNodes, cast without a check:
 * read the first node's target, mark the dead nodes as removed, then discard them.
 */
#include "game/ObjectLinkNode.h"

ObjectLinkNode::ObjectLinkNode(QelBase* object) { target.set(object); }

QelBase* ObjectLinkNode::firstTarget(const QelBase& list)
{
    auto* node = static_cast<ObjectLinkNode*>(list.firstChild);
    return node ? node->get() : nullptr;
}

void ObjectLinkNode::markDeadLinks(QelBase& list)
{
    for (BasicLink* node = list.firstChild; node; node = node->nextSibling)
        if (!static_cast<ObjectLinkNode*>(node)->get())
            node->remove();
}

void ObjectLinkNode::discardDeadLinks(QelBase& list)
{
    markDeadLinks(list);
    // The walk itself discards the marked nodes, so the loop body stays empty.
    for (BasicLinkIterator it(&list, BasicLinkIterator::ITER_DELETE_REMOVED | BasicLinkIterator::ITER_INCLUDE_HIDDEN);
         !it.bDone; it.next()) {
    }
}
