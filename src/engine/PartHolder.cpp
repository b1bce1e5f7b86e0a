/*
 * Tells whether a node is a held part: a child of a PartHolder, or an object that a holding
 * pointer among its back links targets.
 */
#include "engine/PartHolder.h"
#include "engine/ObjectPointer.h"

bool PartHolder::isHeldPart(const BasicLink* node)
{
    if (!node)
        return false;
    if (node->parent && dynamic_cast<const PartHolder*>(node->parent) != nullptr)
        return true;
    const auto* object = dynamic_cast<const QelBase*>(node);
    if (!object)
        return false;
    for (const BasicLink* link = object->backLinks.firstChild; link; link = link->nextSibling)
        if (static_cast<const ObjectPointer*>(link)->bHolds)
            return true;
    return false;
}
