/*
 * Clears the server role's bExecutesOnClient for the object's lifetime and restores it afterwards;
 * off the server nothing changes.
 */
#include "engine/ServerScope.h"
#include "engine/NetRole.h"

ServerScope::ServerScope()
{
    NetRole* current = theRole();
    if (!current || !current->isServer())
        return;
    role = current;
    bSaved = role->bExecutesOnClient;
    role->bExecutesOnClient = false;
}

ServerScope::~ServerScope()
{
    if (role)
        role->bExecutesOnClient = bSaved;
}
