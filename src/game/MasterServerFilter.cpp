#include "game/MasterServerFilter.h"
#include "app/Global.h"
#include "engine/Packet.h"
#include "net/ContextNetManager.h"
#include "net/MasterServerMessages.h"

bool MasterServerFilter::divert(Packet* datagram)
{
    ContextNetManager* manager = global ? global->netManager : nullptr;
    NetAddress master =
        manager ? manager->netSettings.masterServer : ContextNetManager::NetSettings::fromGlobal().masterServer;
    if (!MasterServerMessages::isFromMaster(datagram->address, master))
        return false;
    if (manager)
        manager->onInGameMasterServerPacket(*datagram);
    return true;
}
