/*
 * Saves and clears the client's bExecutesOnServer flag for a block, and restores it afterwards.
 */
#include "engine/ClientScope.h"
#include "engine/NetRole.h"

ClientScope::ClientScope()
{
    NetRole* current = theRole();
    // With no role, or on the server, role stays null and the destructor restores nothing.
    if (!current || current->isServer())
        return;
    role = current;
    bSaved = role->bExecutesOnServer;
    role->bExecutesOnServer = false;
}

ClientScope::~ClientScope()
{
    if (role)
        role->bExecutesOnServer = bSaved;
}
