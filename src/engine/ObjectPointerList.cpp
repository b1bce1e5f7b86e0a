/*
 * Empties every pointer; each set(nullptr) unlinks the list's head, so the loop ends.
 */
#include "engine/ObjectPointerList.h"
#include "engine/ObjectPointer.h"

ObjectPointerList::~ObjectPointerList()
{
    clear();
}

void ObjectPointerList::clear()
{
    while (firstChild)
        static_cast<ObjectPointer*>(firstChild)->set(nullptr);
}
