#pragma once

class NetRole;

// The network service.
class QelNetwork {
public:
    QelNetwork();
    virtual ~QelNetwork();

    // The role being ticked, rendered or started; null in between.
    NetRole* THEROLE = nullptr;
};
