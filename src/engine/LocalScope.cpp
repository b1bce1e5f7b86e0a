/*
 * Sets the current role's two execution flags true while the scope lives and restores the saved
 * values afterwards; without a role, nothing happens.
 */
#include "engine/LocalScope.h"
#include "engine/NetRole.h"

LocalScope::LocalScope() : role(theRole())
{
    if (!role)
        return;
    bSavedServer = role->bExecutesOnServer;
    bSavedClient = role->bExecutesOnClient;
    role->bExecutesOnServer = true;
    role->bExecutesOnClient = true;
}

LocalScope::~LocalScope()
{
    if (!role)
        return;
    role->bExecutesOnServer = bSavedServer;
    role->bExecutesOnClient = bSavedClient;
}
