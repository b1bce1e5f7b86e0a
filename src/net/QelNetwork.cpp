#include "net/QelNetwork.h"
#include "engine/ErrorManager.h"

QelNetwork::QelNetwork() { qelLog("QelNetwork::QelNetwork", "Starting..."); }
QelNetwork::~QelNetwork() = default;
