#include "engine/PartHolder.h"

bool PartHolder::isHeldPart(const BasicLink* node)
{
    return node && node->parent && dynamic_cast<const PartHolder*>(node->parent) != nullptr;
}
