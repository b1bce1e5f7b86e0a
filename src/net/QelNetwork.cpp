#include "net/QelNetwork.h"
#include "engine/ErrorManager.h"
#include "platform/HttpClient.h"

QelNetwork::QelNetwork()
{
    qelLog("QelNetwork::QelNetwork", "Starting...");
    HttpClient::initialiseGlobal();
}
QelNetwork::~QelNetwork() = default;
