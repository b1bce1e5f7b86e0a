#pragma once
#include "engine/BasicLink.h"
#include "engine/NetRole.h"
#include <map>
#include <typeinfo>
#include <vector>

// Objects of that kind on the machine, oldest first (by object id, the order
// in which a wave made them); with bExact only that class, not its subclasses.
template <class T> std::vector<T*> objectsOf(const NetRole& role, bool bExact = false)
{
    std::map<int, T*> byId;
    for (const auto& [id, object] : role.objectMap) {
        auto* found = dynamic_cast<T*>(object);
        if (found && (!bExact || typeid(*object) == typeid(T)))
            byId[id] = found;
    }
    std::vector<T*> list;
    for (const auto& [id, found] : byId)
        list.push_back(found);
    return list;
}

// Objects of that kind on the machine that are not removed, oldest first.
template <class T> std::vector<T*> livingObjectsOf(const NetRole& role)
{
    std::vector<T*> list;
    for (T* found : objectsOf<T>(role))
        if (!found->bRemoved)
            list.push_back(found);
    return list;
}

// The direct children of a node that are of that kind, in order.
template <class T> std::vector<T*> childrenOf(const BasicLink* node)
{
    std::vector<T*> list;
    for (BasicLink* child = node ? node->firstChild : nullptr; child; child = child->nextSibling)
        if (auto* found = dynamic_cast<T*>(child))
            list.push_back(found);
    return list;
}
