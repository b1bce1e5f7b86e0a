/*
 * Drops the link pointers without unlinking, so the owner must unlink the node first.
 */
#include "engine/ObjectListNode.h"

ObjectListNode::~ObjectListNode()
{
    firstChild = lastChild = parent = nullptr;
}
