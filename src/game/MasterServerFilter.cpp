/*
 * Takes the master server address from the running manager's settings, or from the global settings
 * when no manager runs, and compares the sender with it.
 */
#include "game/MasterServerFilter.h"
#include "engine/Packet.h"
#include "net/ContextNetManager.h"
#include "net/MasterServerMessages.h"

bool MasterServerFilter::divert(Packet* datagram)
{
    ContextNetManager* manager = ContextNetManager::running();
    NetAddress master =
        manager ? manager->netSettings.masterServer : ContextNetManager::NetSettings::masterServerFromGlobal();
    if (!MasterServerMessages::isFromMaster(datagram->address, master))
        return false;
    if (manager)
        manager->onInGameMasterServerPacket(*datagram);
    return true;
}
